// A game recorded the way --record does it and played again from its file: picture for picture
// the same; where the file and the game part, the replay names the frame and what differed.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/platform/inputtape.h"
#include "shell/platform/platform.h"
#include "shell/replay.h"
#include "shell/state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "support/gamewatch.h"
#include "support/scratchfolder.h"
#include "support/scriptedplayer.h"
#include "support/testarchive.h"
#include "ui/highscores.h"

namespace {

// Three quarters of an hour of a hard day: buses, plunger hits, then Escape.
const ScriptedGame shortGame = {"short", levelHard, 7, [] {
                                  PlayPlan plan;
                                  plan.plunger = true;
                                  plan.quitMinute = 160;
                                  return plan;
                                }()};

std::vector<uint32_t> replayedChecksums;
void collectChecksum(int) { replayedChecksums.push_back(screenChecksum()); }

struct ReplayRun {
  int exitCode = -1;
  std::string printed;
};

// Plays the replay under a fresh fake platform whose own seed and clock differ from the
// recording's: everything the game needs must come from the file.
ReplayRun runReplay(const Replay& replay, ReplayShow show) {
  installFakePlatform(50000, 12345);
  replayedChecksums.clear();
  setFrameCallback(collectChecksum);
  ReplayRun run;
  testing::internal::CaptureStdout();
  try {
    playReplay(replay, show);
  } catch (const ProgramExit& exit) {
    run.exitCode = exit.code;
  }
  run.printed = testing::internal::GetCapturedStdout();
  setFrameCallback(nullptr);
  return run;
}

class Replays : public GameHarness {
 protected:
  static void SetUpTestSuite() {
    GameHarness::SetUpTestSuite();
    recording = recordScriptedGame(shortGame, folder + "short.rep", folder + "zandor.dat");
    std::string error;
    loaded = loadReplay(folder + "short.rep", folder + "zandor.dat", &recorded, &error);
    if (!loaded) ADD_FAILURE() << error;
  }
  void SetUp() override {
    GameHarness::SetUp();
    if (!loaded) GTEST_SKIP() << "the short game was not recorded";
  }

  static RecordedGame recording;
  static Replay recorded;
  static bool loaded;
};
RecordedGame Replays::recording;
Replay Replays::recorded;
bool Replays::loaded = false;

TEST_F(Replays, ARecordedGameIsPlayedAgainPictureForPicture) {
  ASSERT_TRUE(recording.watch.busCame);
  ASSERT_GT(recorded.outcome.score, 0) << "the plunger hit nobody";
  EXPECT_EQ(levelHard, recorded.level);
  EXPECT_EQ("SHORT", recorded.playerName);

  ReplayRun run = runReplay(recorded, ReplayShow::check);

  EXPECT_EQ(0, run.exitCode);
  EXPECT_EQ("score " + std::to_string(recorded.outcome.score) + " floors " + std::to_string(recorded.outcome.floors) +
                " level 3\n",
            run.printed);
  ASSERT_EQ(recording.frameChecksums.size(), recorded.outcome.frames);
  EXPECT_TRUE(recording.frameChecksums == replayedChecksums) << "a replayed picture differs";
}

}  // namespace
