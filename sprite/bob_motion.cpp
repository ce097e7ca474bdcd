/*
 * Moves an actor once per call, using the time since its last move. Move does nothing while no
 * animation is selected. Otherwise it hands the elapsed milliseconds to the step for motionMode,
 * which updates exactX and exactY, then rounds these into the pixel x and y. StartPath begins a
 * path by placing the actor on its first point. followPath then keeps the actor on each point for
 * that point's duration, moving it from the point's x and y at the point's speed.
 */
#include <climits>
#include <cmath>

#include "sprite/actorclock.h"
#include "sprite/bob.h"

namespace {

// Points a path can really hold, whatever pathLength claims.
int usablePathLength(const BOB& actor) {
  if (actor.pathLength < 0) return 0;
  return actor.pathLength < maxPathPoints ? actor.pathLength : maxPathPoints;
}

// exact + 0.5 truncated towards zero (so -2.7 gives -2), kept inside int.
int pixelOf(float exact) {
  float shifted = exact + 0.5f;
  // The negated comparison also catches NaN, which becomes INT_MIN.
  if (!(shifted > static_cast<float>(INT_MIN))) return INT_MIN;
  if (shifted >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(shifted);
}

void enterPoint(BOB& actor, const PathPoint& point) {
  actor.SelectAnimation(point.animation);
  actor.frameDelay = point.frameDelay;
  actor.layer = point.layer;
  actor.inFront = point.inFront;
}

void moveFree(BOB& actor, float dt) {
  actor.speedX += dt * actor.accelX;
  actor.speedY += dt * actor.accelY;
  actor.exactX += dt * actor.speedX;
  actor.exactY += dt * actor.speedY;
}

// speedX is the angular rate in radians per millisecond; accelX carries the angle itself.
void moveEllipse(BOB& actor, float dt) {
  const int* p = actor.motionParams;
  // The angle accumulates, so the actor circles the centre p[0],p[1] with radii p[2] and p[3].
  // Subtracting the sine makes a positive rate turn counter-clockwise on screen, where y grows
  // downwards.
  actor.accelX += dt * actor.speedX;
  actor.exactX = p[0] + std::cos(actor.accelX) * p[2];
  actor.exactY = p[1] - std::sin(actor.accelX) * p[3];
}

void bounceHorizontally(BOB& actor, float dt) {
  const int* p = actor.motionParams;
  actor.exactX += dt * actor.speedX;
  // The speed sign is tested before the edge, so an actor already turned is not flipped back while
  // still outside. p[2] is selected when it starts moving right, p[3] when it starts moving left.
  if (actor.speedX < 0 && actor.exactX < p[0]) {
    actor.speedX = -actor.speedX;
    actor.SelectAnimation(p[2]);
    actor.exactX = static_cast<float>(p[0]);
  }
  if (actor.speedX > 0 && actor.exactX > p[1]) {
    actor.speedX = -actor.speedX;
    actor.SelectAnimation(p[3]);
    actor.exactX = static_cast<float>(p[1]);
  }
}

void bounceVertically(BOB& actor, float dt) {
  const int* p = actor.motionParams;
  actor.exactY += dt * actor.speedY;
  // Unlike the horizontal bounce, this tests no speed sign and selects no animation.
  if (actor.exactY < p[0]) {
    actor.speedY = -actor.speedY;
    actor.exactY = static_cast<float>(p[0]);
  }
  if (actor.exactY > p[1]) {
    actor.speedY = -actor.speedY;
    actor.exactY = static_cast<float>(p[1]);
  }
}

// One step along the path; -1 when the new point changes the draw-order keys.
int followPath(BOB& actor, int now) {
  int length = usablePathLength(actor);
  int n = actor.pathIndex;
  if (n < 0 || n >= length) return 0;
  int result = 0;
  int elapsed = ticksBetween(actor.pathPointStart, now);
  // A point lasts until elapsed exceeds its duration, so a duration of 0 still holds the point for
  // a step. On pathStop the actor stays on that point, and resetting elapsed to 0 pins it to the
  // point's x and y.
  if (elapsed > actor.path[n].duration) {
    elapsed = 0;
    if (n != actor.pathStop) {
      actor.pathIndex = n + 1;
      actor.pathPointStart = now;
      if (n + 1 < length) {
        const PathPoint& next = actor.path[n + 1];
        enterPoint(actor, next);
        if (next.layer != actor.path[n].layer || next.inFront != actor.path[n].inFront) result = -1;
      } else {
        // pathIndex now equals length, so every later call returns at the range check above.
        actor.SelectAnimation(-1);
        return result;  // used up: the actor keeps its last position
      }
    }
  }
  const PathPoint& point = actor.path[actor.pathIndex];
  actor.exactX = point.x + static_cast<float>(elapsed) * point.speedX;
  actor.exactY = point.y + static_cast<float>(elapsed) * point.speedY;
  return result;
}

}  // namespace

void BOB::StartPath() {
  if (usablePathLength(*this) <= 0) return;
  motionMode = motionPath;
  pathIndex = 0;
  SelectAnimation(path[0].animation);
  SetPosition(path[0].x, path[0].y);
  layer = path[0].layer;
  inFront = path[0].inFront;
  frameDelay = path[0].frameDelay;
  pathPointStart = actorNow();
}

int BOB::Move() {
  if (currentAnimation < 0) return 0;
  int now = actorNow();
  // dt is in milliseconds, matching the per-millisecond speeds and rates.
  float dt = static_cast<float>(ticksBetween(lastMoveTime, now));
  int result = 0;
  switch (motionMode) {
    case motionFree: moveFree(*this, dt); break;
    case motionEllipse: moveEllipse(*this, dt); break;
    case motionBounceX: bounceHorizontally(*this, dt); break;
    case motionBounceY: bounceVertically(*this, dt); break;
    case motionPath: result = followPath(*this, now); break;
    default: break;
  }
  x = pixelOf(exactX);
  y = pixelOf(exactY);
  lastMoveTime = now;
  return result;
}
