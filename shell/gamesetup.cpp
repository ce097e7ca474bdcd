/*
 * Prepares the shared game state for one game. setUpGame seeds the game random generator, deletes
 * what the last game left in the draw list, adds fresh scenery and the scene's hero and gauge,
 * rescales three walkers' routes for the difficulty and resets every counter. resetState draws
 * from the generator, so it must run after the seeding. loadScene reloads the archive after taking
 * the hero and gauge out of the draw list.
 */
#include "shell/gamesetup.h"

#include "assets/scene.h"
#include "platform/platform.h"
#include "state/gamestate.h"

namespace {

const int heroStartX = 500, heroStartY = 240;
const int balloonFirstMinute = 200, balloonMinuteRange = 180;
const int climbLegFirst = 1, climbLegLast = 2;  // the ladder legs keep their own durations

const DifficultyRow& difficultyRow(int level) {
  // An out-of-range level falls back to easy instead of reading outside difficultyTable.
  if (level < levelEasy || level > levelHard) level = levelEasy;
  return difficultyTable[level];
}

void keepSceneryHandle(const SceneryItem& item, BOB* actor) {
  // Only these five kinds keep a handle; with two items of one kind, the later one wins.
  switch (item.kind) {
    case sceneryCloud: wolkeActor = actor; break;
    case sceneryGun: mkanoneActor = actor; break;
    case sceneryHose: mkschlauchActor = actor; break;
    case sceneryWhistle: mkpfeifeActor = actor; break;
    case sceneryMuzzleBlast: muniActor = actor; break;
  }
}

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
  nextPressureTick = now + pressureTickMs;
  viewScroll = 0;
  for (int& claim : ladderClaim) claim = 0;
  savedWeapon = 0;
  quitState = quitRunning;
  lunchState = lunchBefore;
  roosterCalled = 0;
  // The first bus is due within spawnRange minutes and the first balloon between minutes 200 and
  // 379.
  nextBusMinute = gameRandom() % spawnRange;
  nextBalloonMinute = gameRandom() % balloonMinuteRange + balloonFirstMinute;
  busyUntil = 0;
  lastActionTime = now;
  gameStart = now;
  shotX = shotY = -1;
  lastVoice = lastVoiceWeapon = -1;
}

}  // namespace

int loadScene(const char* directory, const char* archiveName, int soundOn) {
  if (drawList) {
    if (zboeseActor) drawList->Remove(zboeseActor);
    if (mkmanoActor) drawList->Remove(mkmanoActor);
  }
  return SetUpScene(directory, archiveName, soundOn);
}

// Whatever the last game left in the draw list is destroyed here, before the list is emptied;
// the hero and the gauge belong to the scene, not to a game.
void clearGame() {
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor && !isSceneActor(actor)) delete actor;
  }
  drawList->RemoveAll();
  // These handles may point at actors deleted above, so none may survive into the next game.
  wolkeActor = mkanoneActor = mkschlauchActor = mkpfeifeActor = muniActor = nullptr;
}

void setUpGame() {
  seedGameRandom(platformGameSeed());
  clearGame();
  addScenery();
  addHeroAndGauge();
  tuneRouteForLevel(gsg9alaufActor, difficultyLevel);
  tuneRouteForLevel(gsg9blaufActor, difficultyLevel);
  tuneRouteForLevel(beamterlaufActor, difficultyLevel);
  resetState();
  if (wolkeActor) wolkeActor->currentAnimation = cloudHiddenAnimation;
}

// Durations and speeds come from the shared table every time, so levels never compound.
void tuneRouteForLevel(BOB* walker, int level) {
  float factor = difficultyRow(level).pathFactor;
  for (int i = 0; i < walkerPathLength; i++) {
    PathPoint& point = walker->path[i];
    const PathPoint& shared = walkerPath[i];
    // Legs 1 and 2 keep the walker's own durations; every other leg gets the shared duration times
    // the level's factor, e.g. 100 × 0.8 = 80.
    if (i < climbLegFirst || i > climbLegLast) {
      point.duration = static_cast<int>(static_cast<float>(shared.duration) * factor);
    }
    // Each speed is the shared value spread over the leg's duration: a shared speedX of 40 over 80
    // gives 0.5.
    point.speedX = shared.speedX / static_cast<float>(point.duration);
    point.speedY = shared.speedY / static_cast<float>(point.duration);
  }
}
