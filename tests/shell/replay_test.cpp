// A game recorded the way --record does it and played again from its file: picture for picture
// the same; where the file and the game part, the replay names the frame and what differed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "shell/game.h"
#include "shell/gamesetup.h"
#include "platform/inputtape.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "platform/worldtable.h"
#include "shell/replay.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "support/gamewatch.h"
#include "support/scratchfolder.h"
#include "support/scriptedplayer.h"
#include "support/testarchive.h"
#include "ui/framerender.h"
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

// Plays the replay to the end of the program and returns its exit code.
int exitCodeOfReplay(const Replay& replay, ReplayShow show) {
  try {
    playReplay(replay, show);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return -1;  // not reached: a replay ends the program
}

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
  run.exitCode = exitCodeOfReplay(replay, show);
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

// A tape's records, each with the held keys as they stood after it: the tests rewrite tapes.
struct TapeRecord {
  TapeEntry entry;
  std::vector<Uint8> keys;
};

std::vector<TapeRecord> readTape(const std::vector<uint8_t>& tape) {
  std::vector<TapeRecord> records;
  TapeReader reader(tape.data(), tape.size());
  TapeEntry entry;
  while (reader.next(&entry)) records.push_back({entry, std::vector<Uint8>(reader.heldKeys(), reader.heldKeys() + SDLK_LAST)});
  EXPECT_TRUE(reader.atEnd());
  return records;
}

std::vector<uint8_t> writeTape(const std::vector<TapeRecord>& records) {
  TapeWriter writer;
  for (const TapeRecord& record : records) {
    const TapeEntry& entry = record.entry;
    const SDL_Event* event = entry.hasEvent ? &entry.event : nullptr;
    switch (entry.kind) {
      case TapeKind::ticks: writer.ticks(entry.ticks); break;
      case TapeKind::heldKeys: writer.heldKeys(record.keys.data()); break;
      case TapeKind::polled: writer.polled(entry.result, event); break;
      case TapeKind::waited: writer.waited(entry.result, event); break;
      case TapeKind::frame: writer.frame(entry.score, entry.floors); break;
    }
  }
  return writer.bytes();
}

// Index of the n-th record of the kind (from 0), and how many pictures come before it.
size_t nthOfKind(const std::vector<TapeRecord>& records, TapeKind kind, size_t n, unsigned* framesBefore) {
  *framesBefore = 0;
  for (size_t i = 0; i < records.size(); i++) {
    if (records[i].entry.kind == kind && n-- == 0) return i;
    if (records[i].entry.kind == TapeKind::frame) ++*framesBefore;
  }
  ADD_FAILURE() << "the tape is too short";
  return 0;
}

std::string atFrame(unsigned frame) { return "The replay left the recorded game at frame " + std::to_string(frame) + ": "; }

struct PartingCase {
  const char* name;
  // Changes the replay and returns (the start of) the message the replay must end with.
  std::function<std::string(Replay&)> change;
};
void PrintTo(const PartingCase& c, std::ostream* os) { *os << c.name; }

std::string cutTheTapeShort(Replay& replay) {
  std::vector<TapeRecord> records = readTape(replay.tape);
  unsigned framesBefore;
  size_t cut = nthOfKind(records, TapeKind::frame, replay.outcome.frames / 2, &framesBefore);
  records.resize(cut);
  replay.tape = writeTape(records);
  return atFrame(framesBefore + 1) + "the game asks for a finished picture after the end of the recording.\n";
}

std::string letTheTapeGoOn(Replay& replay) {
  std::vector<TapeRecord> records = readTape(replay.tape);
  records.push_back(records.back());
  replay.tape = writeTape(records);
  return atFrame(replay.outcome.frames + 1) + "the game is over where the recording goes on.\n";
}

std::string changeAPicturesScore(Replay& replay) {
  std::vector<TapeRecord> records = readTape(replay.tape);
  unsigned framesBefore;
  size_t frame = nthOfKind(records, TapeKind::frame, replay.outcome.frames - 100, &framesBefore);
  int shown = records[frame].entry.score;
  records[frame].entry.score += 50;
  replay.tape = writeTape(records);
  return atFrame(framesBefore + 1) + "the picture shows score " + std::to_string(shown) +
         " where the recording has " + std::to_string(shown + 50) + ".\n";
}

std::string swapAReading(Replay& replay) {
  std::vector<TapeRecord> records = readTape(replay.tape);
  unsigned framesBefore;
  size_t keys = nthOfKind(records, TapeKind::heldKeys, 500, &framesBefore);
  records[keys].entry.kind = TapeKind::ticks;
  replay.tape = writeTape(records);
  return atFrame(framesBefore + 1) + "the game asks for the held keys where the recording has a tick reading.\n";
}

std::string changeTheSeed(Replay& replay) {
  replay.seed += 1;
  return "The replay left the recorded game at frame ";
}

std::string changeTheRecordedScore(Replay& replay) {
  const ReplayOutcome& played = replay.outcome;
  std::string frames = " after frame " + std::to_string(played.frames);
  std::string text = "The replay ended with score " + std::to_string(played.score) + " floors " +
                     std::to_string(played.floors) + " level 3" + frames + ", but the recording has score " +
                     std::to_string(played.score + 1) + " floors " + std::to_string(played.floors) + " level 3" +
                     frames + ".\n";
  replay.outcome.score += 1;
  return text;
}

class ReplaysThatPart : public Replays, public ::testing::WithParamInterface<PartingCase> {};

// The replay ends with code 1 and says where and how the game left its recording.
TEST_P(ReplaysThatPart, NameTheFrameAndWhatDiffered) {
  Replay changed = recorded;
  std::string message = GetParam().change(changed);

  ReplayRun run = runReplay(changed, ReplayShow::check);

  EXPECT_EQ(1, run.exitCode);
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(0u, shownMessages()[0].rfind(message, 0)) << shownMessages()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReplaysThatPart,
    ::testing::Values(PartingCase{"TapeCutShort", cutTheTapeShort}, PartingCase{"TapeGoesOn", letTheTapeGoOn},
                      PartingCase{"PictureWithAnotherScore", changeAPicturesScore},
                      PartingCase{"ReadingOfAnotherKind", swapAReading},
                      PartingCase{"AnotherSeed", changeTheSeed},
                      PartingCase{"AnotherRecordedResult", changeTheRecordedScore}),
    [](const ::testing::TestParamInfo<PartingCase>& info) { return info.param.name; });

TEST_F(Replays, AReplayRecordedWithAnotherArchiveIsRefusedWithTheReason) {
  ScratchFolder other;
  ASSERT_TRUE(writeTestArchive(other.path() + "/"));

  Replay replay;
  std::string error;
  EXPECT_FALSE(loadReplay(folder + "short.rep", other.path() + "/zandor.dat", &replay, &error));

  EXPECT_NE(std::string::npos, error.find("it was recorded with another archive")) << error;
}

// The moment each picture of the recording was shown, from the first tick reading on.
std::vector<Uint32> recordedMoments(const std::vector<uint8_t>& tape) {
  std::vector<Uint32> moments;
  bool started = false;
  Uint32 first = 0, last = 0;
  for (const TapeRecord& record : readTape(tape)) {
    if (record.entry.kind == TapeKind::ticks) {
      if (!started) first = record.entry.ticks;
      started = true;
      last = record.entry.ticks;
    }
    if (record.entry.kind == TapeKind::frame) moments.push_back(last - first);
  }
  return moments;
}

const Uint32 replayStart = 50000;
std::vector<Uint32> shownMoments;
void noteShownMoment(int) { shownMoments.push_back(fakeClock() - replayStart - 1); }  // less the frame step

std::vector<unsigned char> highScoreFileNow() {
  saveHighScores();
  return readWholeFile("HISCORE.DAT");
}

// Played in the window, every picture waits for its recorded moment; the results follow, and
// the high-score file stays as it was.
TEST_F(Replays, InTheWindowEachPictureComesAtItsRecordedMomentAndTheScoresStay) {
  std::vector<unsigned char> scoresBefore = highScoreFileNow();
  std::vector<Uint32> moments = recordedMoments(recorded.tape);
  installFakePlatform(replayStart, 12345);
  setFrameStep(1);
  shownMoments.clear();
  setFrameCallback(noteShownMoment);
  const Uint32 leaveTheResults = replayStart + moments.back() + 6000;
  scriptKeyPress(leaveTheResults, SDLK_RETURN);

  int exitCode = exitCodeOfReplay(recorded, ReplayShow::inWindow);
  setFrameCallback(nullptr);

  EXPECT_EQ(0, exitCode);
  EXPECT_GT(fakeClock(), leaveTheResults);  // the results screen was shown until the key
  ASSERT_GT(shownMoments.size(), moments.size());
  shownMoments.resize(moments.size());  // the fade-out and the results come after the recording
  EXPECT_EQ(moments, shownMoments);
  EXPECT_EQ(scoresBefore, readWholeFile("HISCORE.DAT"));
}

TEST_F(Replays, TheViewerTurnsTheSoundOffAndStopsTheReplayWithEscape) {
  std::vector<unsigned char> scoresBefore = highScoreFileNow();
  installFakePlatform(replayStart, 12345);
  setFrameStep(1);
  scriptKeyRelease(replayStart + 10000, SDLK_F11);
  const Uint32 escape = replayStart + 20000;
  scriptKeyRelease(escape, SDLK_ESCAPE);

  EXPECT_EQ(0, exitCodeOfReplay(recorded, ReplayShow::inWindow));
  EXPECT_EQ(0, soundOn);
  EXPECT_GE(fakeClock(), escape);
  EXPECT_LT(fakeClock(), escape + 100);
  EXPECT_EQ(scoresBefore, readWholeFile("HISCORE.DAT"));
}

// A game of the run, from its set-up to its score, that the player ends at once with Escape.
void playAnEscapedGame(int level) {
  gameAboutToBeSetUp();
  difficultyLevel = level;
  holdKey(SDLK_ESCAPE, true);
  setFrameStep(20);
  setUpGame();
  drawFrame(0);
  runGame();
  endGame();
}

TEST_F(Replays, OnlyTheFirstGameOfTheRunIsRecorded) {
  const std::string path = folder + "first.rep";
  recordFirstGame(path, folder + "zandor.dat");
  playAnEscapedGame(levelEasy);
  playAnEscapedGame(levelNormal);

  Replay first;
  std::string error;
  ASSERT_TRUE(readReplayFile(path, &first, &error)) << error;
  EXPECT_EQ(levelEasy, first.level);
}

TEST_F(Replays, AReplayThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  recordFirstGame(folder + "no-such-folder/first.rep", folder + "zandor.dat");
  playAnEscapedGame(levelEasy);

  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(0u, shownMessages()[0].rfind("Couldn't write the replay: ", 0)) << shownMessages()[0];
}

namespace {

// The world table of the next test: it takes every game and keeps what it was sent.
struct TableInTest {
  std::mutex lock;
  std::condition_variable arrived;
  std::vector<std::vector<uint8_t>> games;
} tableInTest;

GameSender senderInTest(const std::string&) {
  return [](const std::vector<uint8_t>& recording, const std::atomic<bool>&) {
    std::lock_guard<std::mutex> guard(tableInTest.lock);
    tableInTest.games.push_back(recording);
    tableInTest.arrived.notify_all();
    return Delivery{true, "{\"id\": \"0123abcd\", \"state\": \"queued\"}"};
  };
}

}  // namespace

// Every game of the run is recorded in memory: the world table gets each of them, the first one
// byte for byte as --record writes it.
TEST_F(Replays, EveryGameGoesToTheWorldTableAsRecordWritesIt) {
  const std::string path = folder + "first.rep";
  recordFirstGame(path, folder + "zandor.dat");
  worldTableSender = senderInTest;
  sendPlayedGamesTo("http://127.0.0.1:1/", folder + "zandor.dat");
  testing::internal::CaptureStdout();
  playAnEscapedGame(levelEasy);
  playAnEscapedGame(levelNormal);
  {
    std::unique_lock<std::mutex> guard(tableInTest.lock);
    tableInTest.arrived.wait_for(guard, std::chrono::seconds(20), [] { return tableInTest.games.size() >= 2; });
  }
  closeWorldTable();
  std::string printed = testing::internal::GetCapturedStdout();

  ASSERT_EQ(2u, tableInTest.games.size());
  std::vector<unsigned char> written = readWholeFile(path);
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), tableInTest.games[0]);
  Replay second;
  std::string error;
  ASSERT_TRUE(decodeReplay(tableInTest.games[1].data(), tableInTest.games[1].size(), &second, &error)) << error;
  EXPECT_EQ(levelNormal, second.level);
  EXPECT_EQ(score, second.outcome.score);
  EXPECT_TRUE(Outbox("outbox").waiting().empty());  // taken games leave the outbox
  EXPECT_EQ(2u, std::count(printed.begin(), printed.end(), '\n')) << printed;
  EXPECT_NE(std::string::npos, printed.find("Weltrangliste: http://127.0.0.1:1/api/games/0123abcd\n")) << printed;
}

// Whatever was drawn before, a game's set-up starts its random numbers from the game's seed.
TEST_F(Replays, EveryGameDrawsItsRandomNumbersFromItsOwnSeed) {
  difficultyLevel = levelHard;
  setUpGame();
  int bus = nextBusMinute, balloon = nextBalloonMinute;
  for (int i = 0; i < 17; i++) gameRandom();
  setUpGame();
  EXPECT_EQ(bus, nextBusMinute);
  EXPECT_EQ(balloon, nextBalloonMinute);

  PlatformHooks play = defaultPlatformHooks();
  EXPECT_NE(play.gameSeed(), play.gameSeed());  // in play every game gets a fresh one
}

}  // namespace
