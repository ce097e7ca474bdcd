/*
 * Sets up a running game for scenesnap without a real window, then poses it. openSite must run
 * first: it opens the screen, loads the scene from zandor.dat and creates drawList, and
 * arrangeSite uses all of these. arrangeSite then resets the game, sets the camera, clock and
 * floors, and may add visitors. Visitors are copies of actor templates; each copy is placed on a
 * point of its path and added to drawList.
 */
#include "tools/scenesnap/busyscene.h"

#include <cstdio>
#include <cstdlib>

#include "assets/archive.h"
#include "assets/scene.h"
#include "shell/gamesetup.h"
#include "platform/window.h"
#include "state/gamestate.h"

namespace {

const int visitorsPerPlace = 5;
const int firstScaffoldPoint = 5, firstBuildingPoint = 12;

// The copy stands on path point `point` as if it had just walked there.
BOB* visitorAt(BOB* templateActor, int point, int x) {
  BOB* visitor = new BOB(*templateActor);
  // The path is restarted first, and only then does the copy jump to the chosen point and take
  // that point's animation, position, layer and frame delay.
  visitor->pathStop = -1;
  visitor->StartPath();
  PathPoint& where = visitor->path[point];
  where.x = x;
  visitor->pathIndex = point;
  visitor->SelectAnimation(where.animation);
  visitor->SetPosition(where.x, where.y);
  visitor->layer = where.layer;
  visitor->inFront = where.inFront;
  visitor->SetFrameDelay(where.frameDelay);
  drawList->Add(visitor);
  return visitor;
}

BOB* walkerTemplate(int i) {
  BOB* walkers[] = {gsg9alaufActor, gsg9blaufActor, beamterlaufActor};
  // The three walker templates take turns, so visitor i uses template i mod 3.
  return walkers[i % 3];
}

void addVisitors(int floors) {
  for (int i = 0; i < visitorsPerPlace; i++) {
    // The scaffold visitors stand on points 5 to 9, at x = 540, 635, 730, 825 and 920.
    visitorAt(walkerTemplate(i), firstScaffoldPoint + i, 540 + 95 * i);
  }
  int climbingPoints = 2 * floors;  // any higher and they would take the top floor down
  for (int i = 0; i < visitorsPerPlace && i < climbingPoints; i++) {
    // The building visitors are spread over the first 2*floors points from 12 on. With 6 floors:
    // 12, 14, 16, 19, 21. With 1 floor only i = 0 and 1 pass the loop test, and both land on point
    // 12.
    int point = firstBuildingPoint + (i * climbingPoints) / visitorsPerPlace;
    visitorAt(walkerTemplate(i + 1), point, walkerPath[point].x);
  }
}

void addFromTemplate(BOB* templateActor, int x) {
  BOB* actor = new BOB(*templateActor);
  actor->path[0].x = x;
  actor->StartPath();
  drawList->Add(actor);
}

}  // namespace

bool openSite(const char* folder) {
  // Passing 0 as the last argument leaves any SDL_VIDEODRIVER that is already set unchanged.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "No video: %s\n", SDL_GetError());
    return false;
  }
  screen = SDL_SetVideoMode(screenWidth, screenHeight, screenDepth, SDL_SWSURFACE);
  if (!screen) {
    std::fprintf(stderr, "No 640x480x16 screen: %s\n", SDL_GetError());
    return false;
  }
  if (SetUpScene(folder, "zandor.dat", 0) != 0) return false;
  // The archive is closed here, once SetUpScene has returned.
  CloseArchive();
  drawList = new Collection(CompareDrawOrder, 10);
  return true;
}

void arrangeSite(const SiteView& view) {
  difficultyLevel = levelHard;
  setUpGame();
  viewScroll = view.camera;
  gameClock = view.clock;
  buildLevel = view.floors;
  // The lunch break covers game minutes 300 to 360 inclusive, so the default clock of 330 falls
  // inside it.
  bool lunchBreak = gameClock >= 300 && gameClock <= 360;
  // The cloud's y falls by 20 for each floor: with 6 floors it is 195 - 120 = 75.
  wolkeActor->SetPosition(500, 195 - 20 * buildLevel);
  wolkeActor->currentAnimation = lunchBreak ? 10 : 0;
  if (!view.visitors) return;
  addVisitors(view.floors);
  addFromTemplate(ballonActor, 620);
  addFromTemplate(hahnActor, 450);
}
