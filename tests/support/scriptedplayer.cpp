#include "support/scriptedplayer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "assets/scene.h"
#include "shell/game.h"
#include "shell/gamesetup.h"
#include "platform/window.h"
#include "shell/replay.h"
#include "state/gamestate.h"
#include "sprite/pixeltest.h"
#include "support/fakeplatform.h"
#include "ui/framerender.h"
#include "ui/highscores.h"

namespace {

const Uint32 scriptedFrameMs = 20;
const int heroStep = 8;           // about how far the hero walks between two pictures of these games
const int walkwayPost = 900;      // where he stands to throw: most of the walkway in view
const int gunZoneBottom = 330;    // the gun fires only above this screen row
const int basketFirstRow = 161;   // the balloon's basket, counted from its top
const int fullSteam = 3;
const int swatReach = 20;         // he stands this far right of an official to swat him
const int roosterClickRight = 10;
const int clickRowForSwatter = 300;

PlayPlan plan;
bool roosterDone = false;
int balloonsBurst = 0;
const BOB* balloonUnderFire = nullptr;

RecordedGame* gameUnderWay = nullptr;

// After every picture of a recorded game: its checksum, what it shows, the player's move.
void recordedFrame(int) {
  gameUnderWay->frameChecksums.push_back(screenChecksum());
  watchFrame(&gameUnderWay->watch);
  playScriptedFrame();
}

bool heroFree() { return busyUntil < fakeClock(); }
void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) { scriptMouseClick(fakeClock(), x, y, button); }
BOB* actorAt(int index) { return static_cast<BOB*>(drawList->Get(index)); }

// The first actor from the front that is wanted, or null.
template <typename Wanted>
BOB* frontMost(Wanted wanted) {
  for (int i = drawList->Count() - 1; i >= 0; i--) {
    BOB* actor = actorAt(i);
    if (actor && wanted(actor)) return actor;
  }
  return nullptr;
}

bool inDrawList(const BOB* actor) {
  return frontMost([actor](BOB* candidate) { return candidate == actor; }) != nullptr;
}

// Walks towards x; true once within reach of it (the keys are let go).
bool walkTo(int x, int reach) {
  int heroX = zboeseActor->x;
  bool right = heroX < x - reach, left = heroX > x + reach;
  holdKey(SDLK_RIGHT, right);
  holdKey(SDLK_LEFT, left);
  return !right && !left;
}

// True when the hero holds the weapon; otherwise he switches (one right click at a time).
bool holding(int wanted) {
  if (weapon == wanted) return true;
  if (heroFree()) click(screenWidth / 2, screenHeight / 2, SDL_BUTTON_RIGHT);
  return false;
}

bool coveredByLayers(int firstLayer, int x, int y) {
  for (int k = firstLayer; k < layerCount; k++) {
    Layer* layer = layerAt(k);
    if (!layer || !layer->picture || layer->width <= 0 || y < layer->y || y >= layer->y + layer->height) continue;
    if (framePixelIsSolid(layer->picture, (x + layerOffset(k)) % layer->width, y - layer->y)) return true;
  }
  return false;
}

// A screen point of the actor's current picture, in its rows [fromRow, toRow), that shows
// something, lies on screen above bottom and is hidden by no layer in front: from the middle
// column outwards, so that a step of the actor before the shot lands still hits.
bool aimPoint(BOB* actor, int fromRow, int toRow, int bottom, int* x, int* y) {
  SDL_Surface* picture = actor->CurrentFrameSurface();
  if (!picture) return false;
  int offset = layerOffset(actor->layer);
  for (int row = fromRow; row < std::min(toRow, picture->h); row += 2) {
    for (int step = 0; step < picture->w; step++) {
      int column = picture->w / 2 + (step % 2 ? -(step + 1) / 2 : step / 2);
      int screenX = actor->x + column - offset, screenY = actor->y + row;
      if (screenX < 0 || screenX >= screenWidth || screenY < 0 || screenY >= bottom) continue;
      if (!framePixelIsSolid(picture, column, row) || coveredByLayers(actor->layer, screenX, screenY)) continue;
      *x = screenX;
      *y = screenY;
      return true;
    }
  }
  return false;
}

bool onWalkway(const BOB* actor) {
  return isVisitor(actor) && actor->alive && actor->layer == scaffoldLayer && actor->inFront;
}

bool climbingTheBuilding(const BOB* actor) {
  return isVisitor(actor) && actor->alive && actor->layer == buildingLayer && actor->inFront;
}

// The rows the plunger counts on: the police's heads, the official's head and chest.
int plungerRowsOf(int kind) {
  switch (kind) {
    case kindOfficial: return 48;
    case kindPolicemanA: return 18;
    default: return 26;
  }
}

void throwAtTheWalkway() {
  if (!holding(weaponPlunger)) return;
  walkTo(walkwayPost, heroStep);
  if (!heroFree()) return;
  int x, y;
  BOB* target = frontMost([&](BOB* actor) {
    return onWalkway(actor) && aimPoint(actor, 2, plungerRowsOf(actor->kind), screenHeight, &x, &y);
  });
  if (target) click(x, y);
}

void swatAnOfficial() {
  if (!holding(weaponSwatter)) return;
  BOB* official = frontMost([](BOB* actor) { return actor->kind == kindOfficial && onWalkway(actor); });
  if (!official) {
    walkTo(walkwayPost, heroStep);
    return;
  }
  if (walkTo(official->x + swatReach, heroStep) && heroFree())
    click(zboeseActor->x - layerOffset(scaffoldLayer), clickRowForSwatter);
}

// The 11:30 rooster sitting on the machine; true while the hero is busy with it.
bool goForTheRooster() {
  if (roosterDone || gameClock < roosterAlarmMinute) return false;
  BOB* rooster = frontMost([](BOB* actor) { return actor->kind == kindRooster; });
  if (rooster && !rooster->alive) roosterDone = true;
  if (!rooster || !rooster->alive || rooster->pathIndex != 1) return false;
  if (!holding(weaponSwatter)) return true;
  if (walkTo(rooster->x, heroStep) && heroFree())
    click(zboeseActor->x - layerOffset(zboeseActor->layer) + roosterClickRight, clickRowForSwatter);
  return true;
}

void countBurstBalloons() {
  if (!balloonUnderFire) return;
  if (!inDrawList(balloonUnderFire)) {
    balloonUnderFire = nullptr;
  } else if (!balloonUnderFire->alive) {
    balloonsBurst++;
    balloonUnderFire = nullptr;
  }
}

void manTheGun() {
  bool onStand = zboeseActor->x > machineStandLeft && zboeseActor->x < machineStandRight;
  if (!onStand) {
    walkTo((machineStandLeft + machineStandRight) / 2, 0);
    return;
  }
  walkTo(zboeseActor->x, 0);
  countBurstBalloons();
  if (!heroFree() || pressure == 0) return;
  int x, y;
  BOB* balloon = frontMost([](BOB* actor) { return actor->kind == kindBalloon && actor->alive; });
  if (balloon && balloonsBurst < plan.balloonsToBurst) {
    if (aimPoint(balloon, basketFirstRow, balloon->height, gunZoneBottom, &x, &y)) {
      click(x, y);
      balloonUnderFire = balloon;
    }
    return;  // the steam is kept for the balloon
  }
  if (plan.climbersFromMinute < 0 || gameClock < plan.climbersFromMinute || pressure < fullSteam) return;
  BOB* climber = frontMost([&](BOB* actor) {
    return climbingTheBuilding(actor) && aimPoint(actor, 0, actor->height, gunZoneBottom, &x, &y);
  });
  if (climber) click(x, y);
}

}  // namespace

void playScriptedFrame() {
  if (gameClock <= 0 || quitState != quitRunning) return;  // the opening, or the game is over
  if (plan.quitMinute > 0 && gameClock >= plan.quitMinute) {
    holdKey(SDLK_ESCAPE, true);
    return;
  }
  if (plan.swatRooster && goForTheRooster()) return;
  if (plan.gunFromMinute >= 0 && gameClock >= plan.gunFromMinute) {
    manTheGun();
  } else if (plan.swatOfficials) {
    swatAnOfficial();
  } else if (plan.plunger) {
    throwAtTheWalkway();
  }
}

void startScriptedPlayer(const PlayPlan& newPlan) {
  plan = newPlan;
  roosterDone = false;
  balloonsBurst = 0;
  balloonUnderFire = nullptr;
}

RecordedGame recordScriptedGame(const ScriptedGame& game, const std::string& replayPath,
                                const std::string& archivePath) {
  RecordedGame recorded;
  installFakePlatform(1000, game.seed);
  setFrameStep(scriptedFrameMs);
  difficultyLevel = game.level;
  std::snprintf(playerName, sizeof playerName, "%s", game.name);
  for (char* letter = playerName; *letter; letter++) *letter = static_cast<char>(std::toupper(*letter));
  recordFirstGame(replayPath, archivePath);
  SDL_FillRect(screen, nullptr, 0);  // as the program cycle leaves it before a game
  gameAboutToBeSetUp();
  startScriptedPlayer(game.plan);
  gameUnderWay = &recorded;
  setFrameCallback(recordedFrame);
  setUpGame();
  drawFrame(0);
  runGame();
  setFrameCallback(nullptr);  // the fade-out's pictures are no longer play
  endGame();
  return recorded;
}
