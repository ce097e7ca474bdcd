/*
 * Holds the state one game shares and builds each new game. setUpGame first destroys what the last
 * game left in the draw list, keeping the scene's own actors. It then adds a fresh actor for each
 * scenery item, puts the hero and gauge back, rescales three walker templates for the level and
 * resets the counters and timers. Five scenery handles are filled by item kind as the list is
 * rebuilt and are nulled when it is emptied. Difficulty numbers come through difficultyRow, which
 * turns any level outside easy to hard into the easy row.
 */
#include "shell/gamestate.h"

#include "assets/scene.h"
#include "shell/platform.h"

// One x per ladder; ladderClaim below keeps one slot per ladder in the same order.
const int ladderX[ladderCount] = {478, 800, 1122, 1444};

// Row 0 is never chosen; it has the easiest row's numbers so that no division by its range fails.
const DifficultyRow difficultyTable[4] = {{"", 60, 40, 3, 2, 2.0f},
                                          {"SCHLAPPSTUFE", 60, 40, 3, 2, 2.0f},
                                          {"NORMALPROZESS", 40, 30, 4, 2, 1.5f},
                                          {"SCHLIMMPHASE", 30, 15, 5, 3, 1.0f}};

// Created once by the program cycle before any game is set up; every function here uses it without
// a null check.
Collection* drawList = nullptr;
int difficultyLevel = 0;
unsigned int timeLimit = 0;
int score = 0;
float gameClock = 0;
int buildLevel = 0;
int lastBuildMinute = 0;
int weapon = weaponSwatter;
int pressure = 0;
unsigned int nextPressureTick = 0;
int viewScroll = 0;
// Every slot is set back to 0 by resetState at the start of each game.
int ladderClaim[ladderCount] = {};
int spawnBase = 0;
int spawnRange = 0;

// 0 means the hero is not at the machine; input.cpp stores the player's weapon here while he mans
// the gun.
int savedWeapon = 0;
int quitState = quitRunning;
int lunchState = 0;
int roosterCalled = 0;
int nextBusMinute = 0;
int nextBalloonMinute = 0;
unsigned int busyUntil = 0;
unsigned int lastActionTime = 0;
int shotX = -1, shotY = -1;
int lastVoice = -1, lastVoiceWeapon = -1;
unsigned int gameStart = 0;

// Handles into the draw list, set by addScenery from the scenery kinds and nulled with the list;
// any of them stays null when the scene has no item of its kind.
BOB* wolkeActor = nullptr;
BOB* mkanoneActor = nullptr;
BOB* mkschlauchActor = nullptr;
BOB* mkpfeifeActor = nullptr;
BOB* muniActor = nullptr;

namespace {

// buildLevel starts at this many floors, and lastBuildMinute at 0.
const int startingFloors = 3;
const int heroStartX = 500, heroStartY = 240;
const int balloonFirstMinute = 200, balloonMinuteRange = 180;
const int climbLegFirst = 1, climbLegLast = 2;  // the ladder legs keep their own durations

// Any level below easy or above hard reads the easy row, so a bad difficultyLevel still gets
// usable numbers.
const DifficultyRow& difficultyRow(int level) {
  if (level < levelEasy || level > levelHard) level = levelEasy;
  return difficultyTable[level];
}

// Holds the addresses of the variables, not their values, so each check sees the templates the
// current scene loaded.
BOB* const* sceneActors[] = {&geierActor,    &mkmanoActor, &gsg9alaufActor, &gsg9blaufActor,
                             &beamterlaufActor, &ballonActor, &ballon05Actor, &mkopf1Actor,
                             &vwbusActor,    &hahnActor,   &zboeseActor};

// The hero, the gauge and the templates belong to the scene, not to a game.
bool isSceneActor(const BOB* actor) {
  for (BOB* const* holder : sceneActors) {
    if (*holder == actor) return true;
  }
  return false;
}

// Whatever the last game left in the draw list is destroyed here, before the list is emptied.
void clearPreviousGame() {
  // The list stays whole while its game actors are deleted; RemoveAll then drops every pointer at
  // once, including those of the kept scene actors.
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor && !isSceneActor(actor)) delete actor;
  }
  drawList->RemoveAll();
  // These pointed at scenery that was just deleted, so they are nulled until addScenery sets them
  // again.
  wolkeActor = mkanoneActor = mkschlauchActor = mkpfeifeActor = muniActor = nullptr;
}

// A kind not listed changes no handle; a second item of the same kind overwrites the handle.
void keepSceneryHandle(const SceneryItem& item, BOB* actor) {
  switch (item.kind) {
    case 502: wolkeActor = actor; break;
    case 503: mkanoneActor = actor; break;
    case 504: mkschlauchActor = actor; break;
    case 506: mkpfeifeActor = actor; break;
    case 511: muniActor = actor; break;
  }
}

// Animation 1 is set only when the item has a second animation; the actor always starts on
// animation 0.
BOB* newSceneryActor(const SceneryItem& item) {
  BOB* actor = new BOB();
  actor->SetAnimation(0, item.animation);
  if (item.secondAnimation) actor->SetAnimation(1, item.secondAnimation);
  actor->SetPosition(item.x, item.y);
  actor->SelectAnimation(0);
  actor->SetFrameDelay(item.frameDelay);
  actor->SetLayer(item.layer);
  actor->inFront = item.inFront;
  return actor;
}

void addScenery() {
  for (int i = 0; i < sceneryList->Count(); i++) {
    const SceneryItem* item = static_cast<const SceneryItem*>(sceneryList->Get(i));
    BOB* actor = newSceneryActor(*item);
    drawList->Add(actor);
    keepSceneryHandle(*item, actor);
  }
}

// The hero and gauge are scene actors reused from game to game, so they are reset in place instead
// of being created.
void addHeroAndGauge() {
  drawList->Add(zboeseActor);
  zboeseActor->SetPosition(heroStartX, heroStartY);
  zboeseActor->SetSpeed(0, 0);
  zboeseActor->SelectAnimation(0);
  drawList->Add(mkmanoActor);
  mkmanoActor->SelectAnimation(0);
}

void resetState() {
  const DifficultyRow& row = difficultyRow(difficultyLevel);
  Uint32 now = platformTicks();
  spawnBase = row.spawnBase;
  spawnRange = row.spawnRange;
  score = 0;
  gameClock = 0;
  buildLevel = startingFloors;
  lastBuildMinute = 0;
  weapon = weaponSwatter;
  pressure = 0;
  // The first pressure tick comes one full period after the start.
  nextPressureTick = now + pressureTickMs;
  viewScroll = 0;
  for (int& claim : ladderClaim) claim = 0;
  savedWeapon = 0;
  quitState = quitRunning;
  lunchState = lunchBefore;
  roosterCalled = 0;
  // spawnRange has to be loaded from the row first; the first bus minute falls from 0 to
  // spawnRange - 1.
  nextBusMinute = gameRandom() % spawnRange;
  // Example: the first balloon comes between minute 200 and minute 379.
  nextBalloonMinute = gameRandom() % balloonMinuteRange + balloonFirstMinute;
  busyUntil = 0;
  // Starting the idle timer now lets the hero wait the full idle delay before his idle animation.
  lastActionTime = now;
  gameStart = now;
  // -1 means no action is pending for the hit pass.
  shotX = shotY = -1;
  lastVoice = lastVoiceWeapon = -1;
}

}  // namespace

void setUpGame() {
  clearPreviousGame();
  addScenery();
  addHeroAndGauge();
  tuneRouteForLevel(gsg9alaufActor, difficultyLevel);
  tuneRouteForLevel(gsg9blaufActor, difficultyLevel);
  tuneRouteForLevel(beamterlaufActor, difficultyLevel);
  resetState();
  // The cloud is hidden only when addScenery found a cloud item; without one this step is skipped.
  if (wolkeActor) wolkeActor->currentAnimation = cloudHiddenAnimation;
}

// Durations and speeds come from the shared table every time, so levels never compound.
void tuneRouteForLevel(BOB* walker, int level) {
  float factor = difficultyRow(level).pathFactor;
  for (int i = 0; i < walkerPathLength; i++) {
    PathPoint& point = walker->path[i];
    const PathPoint& shared = walkerPath[i];
    // Example: a shared leg of 1000 ms at factor 1.5 becomes 1500 ms. Legs 1 and 2 keep whatever
    // duration the walker's own path holds.
    if (i < climbLegFirst || i > climbLegLast) {
      point.duration = static_cast<int>(static_cast<float>(shared.duration) * factor);
    }
    // The shared speeds are divided by the leg's duration. Example: a shared speedX of 300 over
    // 1500 ms gives 0.2, so a longer leg moves slower per tick.
    point.speedX = shared.speedX / static_cast<float>(point.duration);
    point.speedY = shared.speedY / static_cast<float>(point.duration);
  }
}
