// The golden games played again: each must end with the result its file recorded, reach the
// situations it was recorded for, and show the same pictures where its checksums were taken.
// A change of the game's rules that moves any of them fails here; when the change is meant,
// cmake --build build --target rerecord-golden records them anew (see the README).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "golden/goldengames.h"
#include "shell/replay.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "support/gamewatch.h"
#include "support/scratchfolder.h"
#include "support/testarchive.h"

// Sits beside GoldenGame outside the anonymous namespace, so gtest finds it by argument lookup and
// names each case by its game.
void PrintTo(const GoldenGame& golden, std::ostream* os) { *os << golden.game.name; }

namespace {

const std::string goldenFolder = std::string(GOLDEN_DIR) + "/";
const std::string generatedArchiveFolder = std::string(FEIERABENDJOB_BUILD_DIR) + "/";

// Frame number to the checksum of its picture, from NAME.frames ("frame N crc HEX" lines).
std::map<unsigned, uint32_t> readFrameChecksums(const std::string& path) {
  // Each line is read as four words, for example "frame 120 crc 0a1b2c3d" gives entry 120 with
  // that value. Reading stops at the first line that does not fit, and a missing file gives an
  // empty map.
  std::map<unsigned, uint32_t> checksums;
  std::ifstream file(path);
  std::string frameWord, crcWord;
  unsigned frame;
  std::string hex;
  while (file >> frameWord >> frame >> crcWord >> hex) checksums[frame] = std::stoul(hex, nullptr, 16);
  return checksums;
}

// Shared with watchReplayedFrame, which the replay calls on every frame; all three are reset
// before each game.
GameWatch replayWatch;
std::map<unsigned, uint32_t> wantedChecksums;
std::map<unsigned, uint32_t> shownChecksums;

void watchReplayedFrame(int frame) {
  watchFrame(&replayWatch);
  // A checksum is taken only for frames listed in the .frames file.
  if (wantedChecksums.count(frame)) shownChecksums[frame] = screenChecksum();
}

void expectGoldenPlaysAsRecorded(const GoldenGame& golden, const std::string& archivePath) {
  const std::string stem = goldenFolder + golden.game.name;
  Replay replay;
  std::string error;
  ASSERT_TRUE(loadReplay(stem + ".rep", archivePath, &replay, &error))
      << error << "(if the change is meant: cmake --build build --target rerecord-golden)";
  wantedChecksums = readFrameChecksums(stem + ".frames");
  ASSERT_FALSE(wantedChecksums.empty()) << "no picture checksums in " << stem << ".frames";
  shownChecksums.clear();
  replayWatch = GameWatch();
  installFakePlatform();
  setFrameCallback(watchReplayedFrame);

  int exitCode = -1;
  testing::internal::CaptureStdout();
  // ProgramExit carries the program's exit code. If playReplay returns without throwing it,
  // exitCode stays -1 and the assertion below fails.
  try {
    playReplay(replay, ReplayShow::check);
  } catch (const ProgramExit& exit) {
    exitCode = exit.code;
  }
  std::string printed = testing::internal::GetCapturedStdout();
  setFrameCallback(nullptr);

  // On failure, the last message the program showed is printed, or its printed output if it showed
  // none.
  ASSERT_EQ(0, exitCode) << (shownMessages().empty() ? printed : shownMessages().back());
  EXPECT_EQ("score " + std::to_string(replay.outcome.score) + " floors " + std::to_string(replay.outcome.floors) +
                " level " + std::to_string(golden.game.level) + "\n",
            printed);
  EXPECT_EQ(golden.situations, situationsSeen(replayWatch));
  // Comparing the maps also fails when a listed frame was never reached.
  EXPECT_EQ(wantedChecksums, shownChecksums);
}

std::vector<GoldenGame> goldensOn(GoldenArchive archive) {
  std::vector<GoldenGame> games;
  for (const GoldenGame& golden : goldenGames) {
    if (golden.archive == archive) games.push_back(golden);
  }
  return games;
}

class GoldenReplay : public GameHarness, public ::testing::WithParamInterface<GoldenGame> {};

TEST_P(GoldenReplay, EndsAsRecordedThroughTheSameSituationsAndPictures) {
  expectGoldenPlaysAsRecorded(GetParam(), folder + "zandor.dat");
}

INSTANTIATE_TEST_SUITE_P(TestArchive, GoldenReplay, ::testing::ValuesIn(goldensOn(GoldenArchive::test)),
                         [](const ::testing::TestParamInfo<GoldenGame>& info) { return info.param.game.name; });

class GeneratedGoldenReplay : public GameHarness {
 protected:
  // The generated archive exists only if the build made it. This is checked once per suite, and
  // the scene is set up only when the archive is there.
  static void SetUpTestSuite() {
    folder = newTestFolder();
    archiveBuilt = fileExists(generatedArchiveFolder + "zandor.dat");
    if (archiveBuilt) setUpSceneFrom(generatedArchiveFolder);
  }
  void SetUp() override {
    GameHarness::SetUp();
    // The harness is set up first, then the test is skipped and reported as skipped.
    if (!archiveBuilt) GTEST_SKIP() << "no generated archive in this build";
  }
  static bool archiveBuilt;
};
bool GeneratedGoldenReplay::archiveBuilt = false;

TEST_F(GeneratedGoldenReplay, EndsAsRecordedThroughTheSameSituationsAndPictures) {
  // One test covers every game on the generated archive; SCOPED_TRACE names the game in each
  // failure.
  for (const GoldenGame& golden : goldensOn(GoldenArchive::generated)) {
    SCOPED_TRACE(golden.game.name);
    expectGoldenPlaysAsRecorded(golden, generatedArchiveFolder + "zandor.dat");
  }
}

}  // namespace
