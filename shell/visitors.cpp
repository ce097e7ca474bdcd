/*
 * Rules applied each frame to single actors in the hit pass. When a bus reaches its stop,
 * unloadBus spawns visitors from three templates. Each visitor's path is shaped by
 * planVisitorRoute: point 0 walks from the bus door to a random ladder, points 1 to 5 are the
 * ladder, point 5 walks along the top, and points 6 to 10 stay at a random target x. The chosen
 * ladder is kept in counter, and claimLadder marks it in ladderClaim when the visitor reaches its
 * foot. The balloon and police rules only read actor state, and latch where they act once.
 */
#include "shell/visitors.h"

#include <cstdlib>

#include "assets/scene.h"
#include "platform/platform.h"
#include "shell/spawn.h"
#include "state/gamestate.h"
#include "ui/soundplan.h"

namespace {

const int ladderFootPoint = 1;
const int busStopPoint = 4;
const int balloonRisingPoint = 1;
const int escapeRowAtNoFloors = 128;
const int unloadSpacing = 10;
const float scaffoldWalkSpeed = 0.1f;  // pixels per ms on the street and the scaffold
const int msPerPixel = 10;
const int targetBase = 770, targetRange = 380;

// Guards the ladderClaim lookup against a counter left at -1 or out of range.
bool validLadder(int ladder) { return ladder >= 0 && ladder < ladderCount; }

// One visitor's way from the bus: which ladder it takes and where it walks on top.
void planVisitorRoute(BOB* visitor, int index) {
  PathPoint* point = visitor->path;
  // Visitors leave the door 10 pixels apart in unloading order.
  point[0].x = busDoorX + unloadSpacing * index;

  int ladder = gameRandom() % ladderCount;
  // claimLadder reads the chosen ladder back from counter.
  visitor->counter = ladder;
  int ladderLeft = ladderX[ladder];
  int distance = ladderLeft - point[0].x;
  point[0].speedX = distance < 0 ? -scaffoldWalkSpeed : scaffoldWalkSpeed;
  point[0].animation = distance < 0 ? 0 : 1;
  // Example: door x 250 and ladder 300 give distance 50, speed +0.1, animation 1 and 500 ms, which
  // is 50 pixels at 0.1 pixels per ms.
  point[0].duration = std::abs(msPerPixel * distance);

  point[1].x = ladderLeft;
  point[2].x = ladderLeft - 9;
  point[3].x = point[4].x = point[5].x = ladderLeft;

  // Target x lies in 770 to 1149.
  int target = gameRandom() % targetRange + targetBase;
  bool goesRight = target > ladderLeft;
  point[3].animation = goesRight ? 3 : 2;
  point[4].animation = goesRight ? 2 : 3;
  point[5].animation = goesRight ? 1 : 0;
  point[5].speedX = goesRight ? scaffoldWalkSpeed : -scaffoldWalkSpeed;
  point[5].duration = std::abs(msPerPixel * (target - ladderLeft));
  // The last five points stand still at the target.
  for (int k = 6; k <= 10; k++) point[k].x = target;
}

// One visitor out of the bus: the official or one of the policemen.
void sendVisitor(int index) {
  BOB* const templates[3] = {gsg9alaufActor, gsg9blaufActor, beamterlaufActor};
  // index is captured by value, so each copy gets its own place in the queue.
  spawnActor(templates[gameRandom() % 3], [index](BOB& visitor) { planVisitorRoute(&visitor, index); });
}

}  // namespace

void claimLadder(BOB* actor) {
  // Acts only on a living visitor standing at point 1, the ladder's foot.
  if (!isVisitor(actor) || !actor->alive || actor->pathIndex != ladderFootPoint) return;
  // A ladder is free while its claim is 0; -1 marks it as taken, so a second visitor at the same
  // foot waits.
  if (!validLadder(actor->counter) || ladderClaim[actor->counter] != 0) return;
  ladderClaim[actor->counter] = -1;
  actor->pathStop = -1;
}

void unloadBus(BOB* actor) {
  // A non-zero counter means the bus has not yet unloaded; setting it to 0 below makes the
  // unloading happen once.
  if (actor->kind != kindBus || actor->pathIndex != busStopPoint || actor->counter == 0) return;
  // An out-of-range level unloads nothing and leaves counter as it is.
  if (difficultyLevel < levelEasy || difficultyLevel > levelHard) return;
  const DifficultyRow& row = difficultyTable[difficultyLevel];
  // Example: a base of 3 and an extra of 2 give 3 or 4 visitors; visitorsExtra must not be 0.
  int visitors = row.visitorsBase + gameRandom() % row.visitorsExtra;
  for (int i = 0; i < visitors; i++) sendVisitor(i);
  actor->counter = 0;
}

void checkBalloonEscape(BOB* actor) {
  if (actor->kind != kindBalloon || !actor->alive || actor->pathIndex != balloonRisingPoint) return;
  // The escape row moves up by floorHeight with each floor built: 128 at no floors, and a smaller
  // y is higher.
  if (actor->y < escapeRowAtNoFloors - floorHeight * buildLevel) quitState = quitPhase;
}

void policeCry(BOB* actor) {
  if (actor->kind != kindPolicemanA || actor->alive || actor->pathIndex != 0) return;
  // The cry waits for frame 2 of the fall; soundLatch keeps it to one play.
  if (actor->currentFrame != 2 || actor->soundLatch != 0) return;
  playSoundOnce(channelPoliceCry, PQUITS);
  actor->soundLatch = 1;
}
