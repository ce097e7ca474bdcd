#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <vector>

#include "assets/scene.h"
#include "shell/game.h"
#include "state/gamestate.h"
#include "shell/visitors.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"

namespace {

const Uint32 frameMs = 100;

// The steam machine over the first minute of play: when the gauge rose and the whistle changed.
struct SteamLog {
  std::vector<Uint32> gaugeRises;
  std::vector<Uint32> whistleChanges;
  int lastPressure = 0;
  int lastWhistle = 0;
  bool whistleSounded = false;
};
SteamLog steam;

void watchTheSteam(int) {
  if (gameStart == 0 || fakeClock() < gameStart) return;
  Uint32 frameTime = fakeClock() - frameMs;  // the frame just shown read the clock before the step
  if (pressure > steam.lastPressure) steam.gaugeRises.push_back(frameTime - gameStart);
  steam.lastPressure = pressure;
  int whistle = mkpfeifeActor->currentAnimation;
  if (whistle != steam.lastWhistle) {
    steam.whistleChanges.push_back(frameTime - gameStart);
    if (whistle == 1 && playingOn(channelSteam) == DAMPF2) steam.whistleSounded = true;
  }
  steam.lastWhistle = whistle;
  if (frameTime - gameStart > 43500) holdKey(SDLK_ESCAPE, true);  // after the second blow began
}

class Pacing : public GameHarness {};

// One shot of steam every two seconds up to three; then, while full, the whistle blows for two
// seconds and rests for thirty-two.
TEST_F(Pacing, PressureRisesEveryTwoSecondsAndTheFullMachineWhistles) {
  steam = SteamLog();
  startNewGame(levelHard);
  gameStart = 0;
  setFrameStep(frameMs);
  setFrameCallback(watchTheSteam);
  drawFrame(0);
  runGame();
  setFrameCallback(nullptr);

  ASSERT_EQ(3u, steam.gaugeRises.size());
  ASSERT_EQ(3u, steam.whistleChanges.size());
  std::vector<Uint32> ticks = steam.gaugeRises;
  ticks.insert(ticks.end(), steam.whistleChanges.begin(), steam.whistleChanges.end());
  // Each tick comes on the first frame after its due time, and the next is due 2 s after that
  // frame (32 s after the whistle stops).
  Uint32 due = pressureTickMs;
  for (size_t i = 0; i < ticks.size(); i++) {
    EXPECT_GT(ticks[i], due) << "tick " << i;
    EXPECT_LE(ticks[i], due + frameMs) << "tick " << i;
    due = ticks[i] + pressureTickMs + (i == 4 ? 30000 : 0);
  }
  EXPECT_TRUE(steam.whistleSounded);
}

struct BusCase {
  const char* name;
  int level;
  int fewestVisitors, mostVisitors;
};

void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

// What got off the first bus, as seen on the frame it unloaded.
struct BusLog {
  std::vector<BOB*> visitors;
  bool busSounded = false;
  int busCounter = -1;
  int nextBus = -1;
  float arrivalClock = -1;
};
BusLog bus;

void watchTheBus(int) {
  BOB* theBus = nullptr;
  std::vector<BOB*> visitors;
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (!actor) continue;
    if (actor->kind == kindBus) theBus = actor;
    if (isVisitor(actor)) visitors.push_back(actor);
  }
  if (theBus && bus.arrivalClock < 0) {
    bus.arrivalClock = gameClock;
    bus.nextBus = nextBusMinute;
    bus.busSounded = playingOn(channelJingle) == theBus->sounds[0];
  }
  if (!visitors.empty() && bus.visitors.empty()) {
    bus.visitors = visitors;
    bus.busCounter = theBus ? theBus->counter : -1;
    holdKey(SDLK_ESCAPE, true);
  }
}

class BusArrival : public GameHarness, public ::testing::WithParamInterface<BusCase> {};

// The bus comes on the level's schedule, stops, and lets out the level's number of visitors,
// each walking from the bus door to a ladder and on to a spot on the scaffold.
TEST_P(BusArrival, UnloadsItsVisitorsOnceTowardsTheirLadders) {
  const BusCase& c = GetParam();
  bus = BusLog();
  startNewGame(c.level);
  nextBusMinute = 0;
  setFrameStep(20);
  setFrameCallback(watchTheBus);
  drawFrame(0);
  runGame();
  setFrameCallback(nullptr);

  ASSERT_GE(bus.arrivalClock, 0.0f);
  EXPECT_TRUE(bus.busSounded);
  int arrivalMinute = static_cast<int>(bus.arrivalClock);
  EXPECT_GE(bus.nextBus, arrivalMinute + spawnBase);
  EXPECT_LT(bus.nextBus, arrivalMinute + spawnBase + spawnRange);

  EXPECT_EQ(0, bus.busCounter);  // it unloads only once
  int n = static_cast<int>(bus.visitors.size());
  EXPECT_GE(n, c.fewestVisitors);
  EXPECT_LE(n, c.mostVisitors);
  std::set<int> doors;
  for (BOB* visitor : bus.visitors) {
    const PathPoint* p = visitor->path;
    doors.insert(p[0].x);
    ASSERT_GE(visitor->counter, 0);
    ASSERT_LT(visitor->counter, ladderCount);
    int ladder = ladderX[visitor->counter];
    int distance = ladder - p[0].x;
    EXPECT_EQ(std::abs(10 * distance), p[0].duration);
    EXPECT_EQ(distance < 0 ? -0.1f : 0.1f, p[0].speedX);
    EXPECT_EQ(distance < 0 ? 0 : 1, p[0].animation);
    EXPECT_EQ(ladder, p[1].x);
    EXPECT_EQ(ladder - 9, p[2].x);
    for (int k = 3; k <= 5; k++) EXPECT_EQ(ladder, p[k].x);
    int target = p[6].x;
    EXPECT_GE(target, 770);
    EXPECT_LT(target, 770 + 380);
    for (int k = 7; k <= 10; k++) EXPECT_EQ(target, p[k].x);
    bool right = target > ladder;
    EXPECT_EQ(right ? 3 : 2, p[3].animation);
    EXPECT_EQ(right ? 2 : 3, p[4].animation);
    EXPECT_EQ(right ? 1 : 0, p[5].animation);
    EXPECT_EQ(right ? 0.1f : -0.1f, p[5].speedX);
    EXPECT_EQ(std::abs(10 * (target - ladder)), p[5].duration);
  }
  std::set<int> expectedDoors;
  for (int i = 0; i < n; i++) expectedDoors.insert(960 + 10 * i);
  EXPECT_EQ(expectedDoors, doors);
}

INSTANTIATE_TEST_SUITE_P(Levels, BusArrival,
                         ::testing::Values(BusCase{"Schlappstufe", levelEasy, 3, 4},
                                           BusCase{"Normalprozess", levelNormal, 4, 5},
                                           BusCase{"Schlimmphase", levelHard, 5, 7}),
                         [](const ::testing::TestParamInfo<BusCase>& info) { return info.param.name; });

}  // namespace
