// The plain data below every layer: the level table the title menu and the spawner read, and the
// shared numbers that the rules and the generator's pictures must agree on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/gamenumbers.h"
#include "state/gamestate.h"

namespace {

TEST(DifficultyTable, NamesTheThreeLevelsAsTheTitleShowsThem) {
  const char* names[] = {"SCHLAPPSTUFE", "NORMALPROZESS", "SCHLIMMPHASE"};
  for (int level = 1; level <= 3; ++level) EXPECT_EQ(difficultyTable[level].label, std::string(names[level - 1]));
}

TEST(DifficultyTable, EachLevelSendsMoreVisitorsSoonerAndClimbsFaster) {
  for (int level = 2; level <= 3; ++level) {
    const DifficultyRow& easier = difficultyTable[level - 1];
    const DifficultyRow& harder = difficultyTable[level];
    SCOPED_TRACE(harder.label);
    EXPECT_LT(harder.spawnBase + harder.spawnRange, easier.spawnBase + easier.spawnRange);
    EXPECT_GT(harder.visitorsBase + harder.visitorsExtra, easier.visitorsBase + easier.visitorsExtra);
    EXPECT_LT(harder.pathFactor, easier.pathFactor);
  }
  EXPECT_EQ(difficultyTable[3].pathFactor, 1.0f);  // the climbing legs are timed for the hardest
}

TEST(DifficultyTable, TheUnusedRowCanStillBeDividedBy) {
  EXPECT_GT(difficultyTable[0].spawnRange, 0);
  EXPECT_GT(difficultyTable[0].visitorsExtra, 0);
}

TEST(SharedNumbers, EveryKindOfSoundHasAChannelOfItsOwn) {
  const int channels[] = {channelMusic,   channelJingle,    channelBuilding, channelVoice,
                          channelRooster, channelHero,      channelPoliceCry, channelImpact,
                          channelLunchBell, channelSteam,   channelScream,   channelFall};
  std::set<int> distinct(std::begin(channels), std::end(channels));
  EXPECT_EQ(distinct.size(), std::size(channels));
  EXPECT_GE(*distinct.begin(), 0);
  EXPECT_LT(*distinct.rbegin(), mixingChannels);
}

TEST(SharedNumbers, ACompleteBuildingAndItsCraneStayOnTheScreen) {
  const int topFloorY = groundFloorY - (completeFloors - 1) * floorHeight;
  EXPECT_GE(topFloorY - floorHeight - craneRise, 0);
  EXPECT_LT(groundFloorY + floorHeight, screenHeight);
}

}  // namespace
