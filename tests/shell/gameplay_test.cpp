#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "assets/scene.h"
#include "shell/game.h"
#include "platform/display.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "ui/framerender.h"
#include "ui/highscores.h"
#include "ui/soundplan.h"
#include "ui/titlemenu.h"
#include "ui/transitions.h"
#include "ui/windowkeys.h"

namespace {

const Uint32 minuteMs = workingDayMs / workingDayMinutes;  // one clock minute of real time

class WholeGame : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    unlink("HISCORE.DAT");
    loadHighScores();
    std::memcpy(tablesBefore, highScores, sizeof tablesBefore);
  }
  // The file as the next start of the program would read it.
  static void reloadHighScores() {
    std::memset(highScores, 0, sizeof highScores);
    std::memset(playerName, 0, sizeof playerName);
    loadHighScores();
  }
  // Table t must hold this game's entry on top of what it held before the game.
  void expectNewLeader(int table, int points, const char* name) {
    EXPECT_EQ(points, highScores[table][0].score);
    EXPECT_STREQ(name, highScores[table][0].name);
    for (int i = 1; i < highScorePlaces; i++) {
      EXPECT_EQ(tablesBefore[table][i - 1].score, highScores[table][i].score);
      EXPECT_STREQ(tablesBefore[table][i - 1].name, highScores[table][i].name);
    }
    for (int other = 0; other < highScoreTables; other++) {
      if (other == table) continue;
      EXPECT_EQ(0, std::memcmp(tablesBefore[other], highScores[other], sizeof tablesBefore[other]));
    }
  }
  static BOB* firstOfKind(int kind) {
    for (int i = 0; i < drawList->Count(); i++) {
      BOB* actor = static_cast<BOB*>(drawList->Get(i));
      if (actor && actor->kind == kind) return actor;
    }
    return nullptr;
  }

  HighScoreEntry tablesBefore[highScoreTables][highScorePlaces];
};

TEST_F(WholeGame, EscapeDuringTheFadeInScoresTheThreeFloorsAndEntersTheTable) {
  std::strcpy(playerName, "POLIER");
  startNewGame(levelNormal);
  setFrameStep(10);
  scriptKeyRelease(fakeClock() + fadeInMs / 2, SDLK_ESCAPE);
  drawFrame(0);

  runGame();

  EXPECT_EQ(0, viewScroll);      // no slide
  EXPECT_EQ(0.0f, gameClock);    // no frame of play
  EXPECT_EQ(1, countOfKind(kindRooster));  // yet play was started
  EXPECT_EQ(BGS1, playingOn(channelMusic));

  endGame();
  EXPECT_EQ(3 * pointsPerFloor, score);
  EXPECT_EQ(musicBank[4], playingOn(channelJingle));  // the dirge: the building is unfinished

  scriptKeyPress(fakeClock() + 100, SDLK_RETURN);
  runResults();
  EXPECT_EQ(quitSlideDone, quitState);

  reloadHighScores();
  expectNewLeader(levelNormal - 1, 3 * pointsPerFloor, "POLIER");
}

// The player types a name and picks a level on the title menu; after the game the file holds
// the score under that name in that level's table, and the name for the next start.
TEST_F(WholeGame, NameAndLevelFromTheTitleMenuReachTheHighScoreFile) {
  setFrameStep(10);
  Uint32 at = fakeClock() + revealMs + 100;
  for (char letter : {'m', 'a', 'x'}) scriptKeyPress(at += 10, static_cast<SDLKey>(letter), letter);
  scriptKeyPress(at += 10, SDLK_BACKSPACE, '\b');
  scriptKeyPress(at += 10, SDLK_e, 'e');
  scriptMouseMove(at += 10, 100, 60);  // onto the middle button
  scriptMouseClick(at += 10, 100, 60);

  runTitleMenu(1);
  ASSERT_EQ(levelNormal, difficultyLevel);
  EXPECT_STREQ("MAE", playerName);

  SDL_FillRect(screen, nullptr, 0);
  revealScreen(screen);
  startNewGame(difficultyLevel);
  drawFrame(0);
  scriptQuit(fakeClock() + fadeInMs + slideMs + 2000);  // the window closed two seconds into play
  runGame();
  EXPECT_GT(gameClock, 0.0f);
  endGame();
  scriptKeyPress(fakeClock() + 200, SDLK_SPACE);
  runResults();
  EXPECT_EQ(quitSlideDone, quitState);

  reloadHighScores();
  EXPECT_STREQ("MAE", playerName);
  expectNewLeader(levelNormal - 1, 3 * pointsPerFloor, "MAE");
}

// From the intro through the title menu, a game, the results and the menu again to the end
// screen, as the player would go, with every phase's own timing on the fake clock.
TEST_F(WholeGame, TheProgramRunsFromTheIntroToTheEndScreen) {
  Uint32 lastKey = scriptWholeRun();

  int exitCode = -1;
  try {
    runProgramCycle(1);
  } catch (const ProgramExit& exit) {
    exitCode = exit.code;
  }

  EXPECT_EQ(0, exitCode);
  EXPECT_GT(fakeClock(), lastKey);  // it waited for the last key
  EXPECT_FALSE(Mix_QuerySpec(nullptr, nullptr, nullptr));  // the end screen closed the mixer
  reloadHighScores();
  expectNewLeader(levelHard - 1, 3 * pointsPerFloor, "");
}

namespace {

int picturesHeard = 0, picturesShown = 0;
void listenToPicture(int) {
  picturesShown++;
  if (soundOn || Mix_Volume(channelMusic, -1) != 0) picturesHeard++;
}

}  // namespace

// Sound the player turned off in an earlier run (or with --nosound) is off from the intro to the
// end screen, through the menu's and the game's volume plans.
TEST_F(WholeGame, SoundTurnedOffStaysOffThroughTheWholeRun) {
  scriptWholeRun();
  Settings quiet;
  quiet.sound = false;
  picturesHeard = picturesShown = 0;
  setFrameCallback(listenToPicture);
  int exitCode = -1;
  try {
    runProgramCycle(1, quiet);
  } catch (const ProgramExit& exit) {
    exitCode = exit.code;
  }
  setFrameCallback(nullptr);
  EXPECT_EQ(0, exitCode);
  EXPECT_GT(picturesShown, 100);
  EXPECT_EQ(0, picturesHeard);
}

namespace {

int outputSwitches = 0;
bool fullScreenShown = false;
void countOutputSwitches(int) {
  if (displayIsFullScreen() != fullScreenShown) outputSwitches++;
  fullScreenShown = displayIsFullScreen();
}

SDL_Event keyEvent(Uint8 type, SDLKey key, bool alt) {
  SDL_Event event = {};
  event.type = event.key.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = 36;  // a key on the keyboard (SDL's made-up releases have none)
  if (alt) event.key.keysym.mod = KMOD_LALT;
  return event;
}

}  // namespace

// Alt+Enter through a game: pressed in the fade-in and let go as play starts, where SDL empties
// the queue and the release is never delivered, then pressed and let go in play; each press
// switches once. On the results screen it switches and the screen stays until another key.
TEST_F(WholeGame, AltEnterSwitchesOncePerPressThroughAGame) {
  startNewGame(levelNormal);
  setFrameStep(10);
  outputSwitches = 0;
  fullScreenShown = displayIsFullScreen();
  setFrameCallback(countOutputSwitches);
  Uint32 start = fakeClock();
  scriptEvent(start + fadeInMs / 2, keyEvent(SDL_KEYDOWN, SDLK_RETURN, true));
  Uint32 inPlay = start + fadeInMs + slideMs + 1000;
  scriptEvent(inPlay, keyEvent(SDL_KEYUP, SDLK_RETURN, true));
  scriptEvent(inPlay + 10, keyEvent(SDL_KEYUP, SDLK_LALT, false));
  scriptQuit(inPlay + 500);
  drawFrame(0);
  runGame();
  EXPECT_EQ(2, outputSwitches);

  endGame();
  Uint32 onResults = fakeClock() + 100;
  scriptEvent(onResults, keyEvent(SDL_KEYDOWN, SDLK_LALT, false));
  scriptEvent(onResults + 10, keyEvent(SDL_KEYDOWN, SDLK_RETURN, true));
  scriptEvent(onResults + 20, keyEvent(SDL_KEYUP, SDLK_RETURN, true));
  scriptEvent(onResults + 30, keyEvent(SDL_KEYUP, SDLK_LALT, false));
  Uint32 leaving = onResults + 2000;
  scriptKeyPress(leaving, SDLK_SPACE);
  runResults();
  setFrameCallback(nullptr);
  EXPECT_EQ(3, outputSwitches);
  EXPECT_EQ(quitSlideDone, quitState);
  EXPECT_GT(fakeClock(), leaving);  // the results waited for Space
  if (displayIsFullScreen()) toggleFullScreen();
}

struct BonusCase {
  const char* name;
  int floors;
  float clock;
  int expected;
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class EndOfGameBonus : public WholeGame, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(EndOfGameBonus, PaysPerFloorAndForABuildingFinishedBeforeHalfPastSix) {
  startNewGame(levelEasy);
  setFrameStep(10);
  buildLevel = GetParam().floors;
  gameClock = GetParam().clock;
  endGame();
  EXPECT_EQ(GetParam().expected, score);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndOfGameBonus,
    ::testing::Values(BonusCase{"ThreeFloors", 3, 0, 3 * pointsPerFloor},
                      BonusCase{"NineFloorsAtSeven", 9, 719, 9 * pointsPerFloor},
                      BonusCase{"CompleteAt1829", 10, 689.9f, 10 * pointsPerFloor + earlyFinishBonus},
                      BonusCase{"CompleteAt1830", 10, 690, 10 * pointsPerFloor}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return info.param.name; });

// What a day of play looked like, gathered frame by frame.
struct DayWatch {
  bool swatRooster = false;
  int stage = 0;  // of the walk to the rooster: 0 walking, 1 stopping, 2 swung, 3 done
  std::vector<int> floorMinutes;
  int floors = 0;
  bool lunchMusic = false;
};
DayWatch day;

BOB* sittingRooster() {
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor && actor->kind == kindRooster && actor->alive && actor->pathIndex == 1) return actor;
  }
  return nullptr;
}

// The hero walks to the 11:30 rooster in small steps and swats it from where he stands.
void walkToTheRoosterAndSwat() {
  BOB* rooster = sittingRooster();
  BOB* hero = zboeseActor;
  switch (day.stage) {
    case 0:
      if (!rooster || gameClock < 270) return;
      setFrameStep(20);
      holdKey(SDLK_LEFT, hero->x > rooster->x + 10);
      if (hero->x <= rooster->x + 10) day.stage = 1;
      return;
    case 1:
      scriptMouseClick(fakeClock(), hero->x - layerOffset(zboeseActor->layer) + 10, 300);
      day.stage = 2;
      return;
    case 2:
      setFrameStep(minuteMs);
      day.stage = 3;
      return;
  }
}

void watchTheDay(int) {
  if (buildLevel != day.floors) day.floorMinutes.push_back(lastBuildMinute);
  day.floors = buildLevel;
  if (playingOn(channelMusic) == BGS1A) day.lunchMusic = true;
  if (day.swatRooster) walkToTheRoosterAndSwat();
}

struct DayCase {
  const char* name;
  bool swatRooster;
  std::vector<int> floorMinutes;
  bool bonus;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class WorkingDay : public WholeGame, public ::testing::WithParamInterface<DayCase> {};

// From three floors a floor every 90 minutes, the tenth after 119; the lunch hour does not
// count. A rooster swatted after 11:30 cancels the lunch break and the building is finished an
// hour earlier, early enough for the bonus.
TEST_P(WorkingDay, TheBuildingIsFinishedOnTime) {
  const DayCase& c = GetParam();
  day = DayWatch();
  day.swatRooster = c.swatRooster;
  day.floors = 3;
  startNewGame(levelHard);
  setFrameStep(minuteMs);
  setFrameCallback(watchTheDay);
  drawFrame(0);

  runGame();
  setFrameCallback(nullptr);

  EXPECT_EQ(c.floorMinutes, day.floorMinutes);
  EXPECT_EQ(10, buildLevel);
  EXPECT_EQ(c.floorMinutes.back(), static_cast<int>(gameClock));
  EXPECT_EQ(!c.swatRooster, day.lunchMusic);
  int swatted = c.swatRooster ? hahnActor->points : 0;
  EXPECT_EQ(swatted, score);

  endGame();
  EXPECT_EQ(swatted + 10 * pointsPerFloor + (c.bonus ? earlyFinishBonus : 0), score);
}

INSTANTIATE_TEST_SUITE_P(
    Days, WorkingDay,
    ::testing::Values(DayCase{"WithLunchBreak", false, {90, 180, 270, 420, 510, 600, 719}, false},
                      DayCase{"RoosterSwattedAfterHalfPastEleven", true,
                              {90, 180, 270, 360, 450, 540, 659}, true}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return info.param.name; });

// The balloon in the sky, and the hero at the machine shooting at its basket.
struct BalloonWatch {
  bool shoot = false;
  bool onStand = false;
  int shots = 0;
  bool wreckAtBalloon = false;
};
BalloonWatch sky;

BOB* liveBalloon() {
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor && actor->kind == kindBalloon && actor->alive) return actor;
  }
  return nullptr;
}

void shootAtTheBalloon(int) {
  BOB* hero = zboeseActor;
  if (!sky.onStand) {
    sky.onStand = hero->x > machineStandLeft && hero->x < machineStandRight;
    holdKey(SDLK_RIGHT, !sky.onStand);
    return;
  }
  BOB* balloon = liveBalloon();
  if (!balloon) {
    holdKey(SDLK_ESCAPE, true);  // burst: the test has seen enough
    return;
  }
  int basketX = balloon->x - layerOffset(balloon->layer) + balloonWidth / 2;
  if (basketX < 0 || basketX >= screenWidth || busyUntil >= fakeClock() || pressure == 0) return;
  scriptMouseClick(fakeClock(), basketX, balloon->y + 170);
  sky.shots++;
}

void watchTheWreck(int) {
  BOB* wreck = nullptr;
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor && actor->kind == kindBalloonWreck) wreck = actor;
  }
  BOB* burst = nullptr;
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor && actor->kind == kindBalloon && !actor->alive) burst = actor;
  }
  if (wreck && burst && !sky.wreckAtBalloon) sky.wreckAtBalloon = wreck->path[0].x == burst->x;
}

void balloonFrame(int frame) {
  if (sky.shoot) shootAtTheBalloon(frame);
  watchTheWreck(frame);
}

TEST_F(WholeGame, ThreeShotsInTheBasketBurstTheBalloon) {
  sky = BalloonWatch();
  sky.shoot = true;
  startNewGame(levelHard);
  nextBalloonMinute = 0;
  setFrameStep(20);
  setFrameCallback(balloonFrame);
  drawFrame(0);

  runGame();
  setFrameCallback(nullptr);

  EXPECT_EQ(3, sky.shots);
  EXPECT_EQ(ballonActor->points, score);
  EXPECT_TRUE(sky.wreckAtBalloon);
  EXPECT_EQ(nullptr, liveBalloon());
}

TEST_F(WholeGame, AnEscapingBalloonEndsTheGameWithTheDirge) {
  startNewGame(levelHard);
  nextBalloonMinute = 0;
  setFrameStep(50);
  drawFrame(0);

  runGame();

  EXPECT_EQ(quitPhase, quitState);
  EXPECT_LT(gameClock, 720.0f);
  BOB* balloon = liveBalloon();
  ASSERT_NE(nullptr, balloon);
  // It ended on the first frame the balloon rose above the building's reach.
  int escapeRow = 128 - 20 * buildLevel;
  EXPECT_LT(balloon->y, escapeRow);
  EXPECT_GE(balloon->y, escapeRow - 3);

  endGame();
  EXPECT_EQ(buildLevel * pointsPerFloor, score);
  EXPECT_EQ(musicBank[4], playingOn(channelJingle));
  EXPECT_EQ(nullptr, playingOn(channelMusic));
}

}  // namespace
