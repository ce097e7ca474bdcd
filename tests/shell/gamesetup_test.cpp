/*
 * Checks that setUpGame puts the shared game globals back to their starting values, refills the
 * draw list with the scene's actors in draw order, and scales the walkers' paths for the chosen
 * difficulty. The suite loads a test archive once into the scene's global actors. Each test then
 * gets a fake platform and a fresh draw list. Tear-down deletes every listed actor except
 * zboeseActor and mkmanoActor, which the scene keeps for the whole suite. Each test sets
 * difficultyLevel or other globals, calls setUpGame, and reads back what it wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/archive.h"
#include "assets/scene.h"
#include "shell/gamesetup.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/testarchive.h"

namespace {

class GameSetUp : public ::testing::Test {
 protected:
  // Runs once for all tests. The fake platform lives only while SetUpScene loads the archive. The
  // archive is closed once SetUpScene has returned 0, and the tests work only with the actors it
  // built.
  static void SetUpTestSuite() {
    std::string folder = newTestFolder();
    writeTestArchive(folder);
    FakePlatformScope platform;
    ASSERT_EQ(0, SetUpScene(folder.c_str(), "zandor.dat", 0));
    CloseArchive();
  }
  void SetUp() override {
    // The first value, 5000, is the clock that setUpGame copies into lastActionTime, as the first
    // test expects.
    installFakePlatform(5000, 7);
    // setUpGame fills the global drawList, so each test needs its own empty list ordered by
    // CompareDrawOrder.
    drawList = new Collection(CompareDrawOrder, 10);
    // Hard is the default because its path factor is 1.0, with a spawn base of 30 and a range of
    // 15 in the level table below.
    difficultyLevel = levelHard;
  }
  void TearDown() override {
    for (int i = 0; i < drawList->Count(); i++) {
      BOB* actor = static_cast<BOB*>(drawList->Get(i));
      // The two scene-kept actors must survive, or later tests would read freed memory through
      // their globals.
      if (actor != zboeseActor && actor != mkmanoActor) delete actor;
    }
    delete drawList;
    drawList = nullptr;
    uninstallFakePlatform();
  }
  static int countInDrawList(const BOB* actor) {
    int found = 0;
    // Compares pointers, so an actor listed twice counts 2. This lets tests check that an actor
    // appears exactly once.
    for (int i = 0; i < drawList->Count(); i++) found += drawList->Get(i) == actor;
    return found;
  }
};

// Every global is first pushed away from its start value, so each later check proves that
// setUpGame wrote it.
TEST_F(GameSetUp, EveryGameStartsFromTheSameState) {
  score = 4711;
  gameClock = 650;
  buildLevel = 9;
  lastBuildMinute = 600;
  weapon = weaponGun;
  pressure = 3;
  viewScroll = 1800;
  // All claims are -1, so a reset to 0 is visible in every slot.
  for (int& claim : ladderClaim) claim = -1;
  savedWeapon = weaponPlunger;
  quitState = quitProgram;
  lunchState = 2;
  roosterCalled = 1;
  busyUntil = 99;
  shotX = shotY = 17;
  lastVoice = lastVoiceWeapon = 3;
  zboeseActor->SetPosition(1700, 12);
  zboeseActor->SetSpeed(0.4f, 0);
  zboeseActor->SelectAnimation(5);

  setUpGame();

  EXPECT_EQ(0, score);
  EXPECT_EQ(0.0f, gameClock);
  EXPECT_EQ(3, buildLevel);
  EXPECT_EQ(0, lastBuildMinute);
  EXPECT_EQ(weaponSwatter, weapon);
  EXPECT_EQ(0, pressure);
  EXPECT_EQ(0, viewScroll);
  for (int claim : ladderClaim) EXPECT_EQ(0, claim);
  EXPECT_EQ(0, savedWeapon);
  EXPECT_EQ(quitRunning, quitState);
  EXPECT_EQ(0, lunchState);
  EXPECT_EQ(0, roosterCalled);
  EXPECT_EQ(0u, busyUntil);
  EXPECT_EQ(-1, shotX);
  EXPECT_EQ(-1, shotY);
  EXPECT_EQ(-1, lastVoice);
  EXPECT_EQ(-1, lastVoiceWeapon);
  // Equals the fake clock given in SetUp, not zero.
  EXPECT_EQ(5000u, lastActionTime);
  EXPECT_EQ(500, zboeseActor->x);
  EXPECT_EQ(240, zboeseActor->y);
  EXPECT_EQ(0.0f, zboeseActor->speedX);
  EXPECT_EQ(0, zboeseActor->currentAnimation);
  EXPECT_EQ(0, mkmanoActor->currentAnimation);
}

// After one setUpGame the list holds 12 actors, and each neighbouring pair must compare as 0 under
// CompareDrawOrder.
TEST_F(GameSetUp, TheDrawListHoldsTheSceneryTheHeroAndTheGauge) {
  setUpGame();
  ASSERT_EQ(12, drawList->Count());
  EXPECT_EQ(1, countInDrawList(zboeseActor));
  EXPECT_EQ(1, countInDrawList(mkmanoActor));
  for (int i = 1; i < drawList->Count(); i++) {
    EXPECT_EQ(0, CompareDrawOrder(drawList->Get(i - 1), drawList->Get(i))) << "out of order at " << i;
  }
  // Each row gives an actor's expected x, y and layer. The cloud is on layer 3 and the rest are on
  // layer 4.
  struct Handle {
    BOB* actor;
    int x, y, layer;
  } handles[] = {{wolkeActor, 500, 200, 3},      {mkanoneActor, 1515, 233, 4},
                 {mkschlauchActor, 1578, 312, 4}, {mkpfeifeActor, 1659, 197, 4},
                 {muniActor, 1500, 200, 4}};
  for (const Handle& handle : handles) {
    ASSERT_NE(nullptr, handle.actor);
    EXPECT_EQ(1, countInDrawList(handle.actor));
    EXPECT_EQ(handle.x, handle.actor->x);
    EXPECT_EQ(handle.y, handle.actor->y);
    EXPECT_EQ(handle.layer, handle.actor->layer);
  }
  EXPECT_EQ(10, wolkeActor->currentAnimation) << "the cloud stays hidden until play starts";
  EXPECT_EQ(0, muniActor->inFront);
  EXPECT_EQ(50, muniActor->frameDelay);
  EXPECT_EQ(2, mkschlauchActor->animationCount);
  EXPECT_EQ(0, mkanoneActor->currentAnimation);
  EXPECT_EQ(0, mkanoneActor->ownsAnimations);
}

// Actors of the last game are destroyed; the scene's own hero and gauge come back once each.
TEST_F(GameSetUp, ANewGameReplacesTheActorsOfTheLastOne) {
  // A bus copied from the vwbusActor template stands in for an actor left over from the last game.
  // The second setUpGame must delete it but leave the template's animations intact.
  setUpGame();
  BOB* bus = new BOB(*vwbusActor);
  bus->StartPath();
  drawList->Add(bus);
  // Moving the cloud means that x = 500 afterwards shows it was placed again.
  wolkeActor->SetPosition(1, 1);
  setUpGame();
  ASSERT_EQ(12, drawList->Count());
  for (int i = 0; i < drawList->Count(); i++) {
    int kind = static_cast<BOB*>(drawList->Get(i))->kind;
    EXPECT_NE(kindBus, kind);
  }
  EXPECT_EQ(1, countInDrawList(zboeseActor));
  EXPECT_EQ(1, countInDrawList(mkmanoActor));
  EXPECT_EQ(500, wolkeActor->x) << "a fresh cloud";
  ASSERT_NE(nullptr, vwbusActor->GetAnimation(0)) << "the template keeps its animations";
  EXPECT_EQ(1, vwbusActor->GetAnimation(0)->frameCount);
}

// Levels come out of order and easy repeats three times. If scaling were applied to an already
// scaled path, the repeats would grow to 4x and 8x. Each point's duration is int(base duration *
// factor), except points 1 and 2, which keep the base. Speed is the base speed divided by that
// duration.
TEST_F(GameSetUp, LevelsScaleTheClimbFromTheSharedPathWithoutCompounding) {
  struct Row {
    int level;
    float factor;
    int spawnBase, spawnRange;
  } rows[] = {{levelEasy, 2.0f, 60, 40}, {levelHard, 1.0f, 30, 15}, {levelNormal, 1.5f, 40, 30},
              {levelEasy, 2.0f, 60, 40}, {levelEasy, 2.0f, 60, 40}};
  for (const Row& row : rows) {
    difficultyLevel = row.level;
    setUpGame();
    SCOPED_TRACE(row.level);
    EXPECT_EQ(row.spawnBase, spawnBase);
    EXPECT_EQ(row.spawnRange, spawnRange);
    // The bus minute is drawn from [0, spawnRange), and the balloon minute from [200, 380) at
    // every level.
    EXPECT_GE(nextBusMinute, 0);
    EXPECT_LT(nextBusMinute, row.spawnRange);
    EXPECT_GE(nextBalloonMinute, 200);
    EXPECT_LT(nextBalloonMinute, 380);
    for (BOB* walker : {gsg9alaufActor, gsg9blaufActor, beamterlaufActor}) {
      for (int i = 0; i < walkerPathLength; i++) {
        const PathPoint& point = walker->path[i];
        int expected = (i == 1 || i == 2) ? walkerPath[i].duration
                                          : static_cast<int>(walkerPath[i].duration * row.factor);
        ASSERT_EQ(expected, point.duration) << "point " << i;
        EXPECT_FLOAT_EQ(walkerPath[i].speedX / expected, point.speedX) << "point " << i;
        EXPECT_FLOAT_EQ(walkerPath[i].speedY / expected, point.speedY) << "point " << i;
      }
    }
  }
}

// Worked example: hard gives path[0] a speed of -0.1 and easy gives -0.05 over 20000. So the base
// point has a duration of 10000 and a speed of -1000, which the factor of 2 spreads over twice the
// time.
TEST_F(GameSetUp, WalkingLegsRunAtOneTenthOfAPixelPerMillisecondOnTheHardestLevel) {
  tuneRouteForLevel(gsg9alaufActor, levelHard);
  EXPECT_FLOAT_EQ(-0.1f, gsg9alaufActor->path[0].speedX);
  EXPECT_FLOAT_EQ(0.1f, gsg9alaufActor->path[5].speedX);
  EXPECT_FLOAT_EQ(0.14f, gsg9alaufActor->path[10].speedY);
  tuneRouteForLevel(gsg9alaufActor, levelEasy);
  EXPECT_FLOAT_EQ(-0.05f, gsg9alaufActor->path[0].speedX);
  EXPECT_EQ(20000, gsg9alaufActor->path[0].duration);
  // Points 1 and 2 keep their base durations on easy too.
  EXPECT_EQ(100, gsg9alaufActor->path[1].duration);
  EXPECT_EQ(1300, gsg9alaufActor->path[2].duration);
  EXPECT_EQ(249, beamterlaufActor->path[5].y) << "tuning keeps the official's own height";
}

}  // namespace
