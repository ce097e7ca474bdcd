#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

// The game's generator draws what the GNU C library's rand() draws from the same seed (the
// desktop build's numbers, which its recorded games were played with), so that a build on
// another C library replays them alike. Checked against this machine's rand() itself.
class GameRandomAsGlibc : public ::testing::TestWithParam<unsigned> {};

TEST_P(GameRandomAsGlibc, DrawsTheSameNumbersAsRand) {
  const unsigned seed = GetParam();
  std::srand(seed);
  seedGameRandom(seed);
  for (int draw = 0; draw < 5000; draw++) {
    ASSERT_EQ(std::rand() % 32768, gameRandom()) << "seed " << seed << " draw " << draw;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameRandomAsGlibc,
                         ::testing::Values(0u, 1u, 2u, 12345u, 2147483647u, 2147483648u, 4294967295u,
                                           0x9e3779b9u));

TEST(GameRandom, ASeedStartsTheSameRowAgain) {
  seedGameRandom(77);
  int first = gameRandom(), second = gameRandom();
  seedGameRandom(77);
  EXPECT_EQ(first, gameRandom());
  EXPECT_EQ(second, gameRandom());
}

}  // namespace
