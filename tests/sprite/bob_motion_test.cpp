/*
 * Checks how BOB::Move advances an actor in each motion mode: free flight with acceleration, path
 * following, horizontal and vertical bounce, ellipse, and modes that stand still. Each test builds
 * a fresh MovingActor whose fake clock starts at startTime, sets fields or calls setters, then
 * uses moveAt to move the clock so Move sees the elapsed time the test chose. The expected values
 * are worked out by hand from that elapsed time, so changing startTime or the per-millisecond
 * speeds means redoing the tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sprite/bob.h"
#include "support/fakeplatform.h"
#include "support/testactors.h"

namespace {

const Uint32 startTime = 1000;

// An actor that is switched on (showing animation 0 of 2) at startTime.
struct MovingActor {
  // Declared before actor so the fake clock is installed when BOB's constructor reads the time,
  // which makes lastMoveTime start at startTime; it is also torn down after the actor.
  FakePlatformScope platform{startTime};
  // Holds the Animations the actor only points at; declared before actor, so it is destroyed after
  // it.
  AnimationShelf shelf;
  BOB actor;
  MovingActor() {
    actor.SetAnimation(0, shelf.make(2));
    actor.SetAnimation(1, shelf.make(3));
    actor.SetAnimation(2, shelf.make(4));
    actor.SetAnimation(3, shelf.make(5));
    actor.SelectAnimation(0);
  }
  // Sets the clock before calling Move because Move measures elapsed time from lastMoveTime
  // against the platform clock; returns Move's result so tests can check it.
  int moveAt(Uint32 time) {
    setFakeClock(time);
    return actor.Move();
  }
};

// Arguments follow PathPoint's field order, so tables read as layer, inFront, position, speeds,
// duration in ms, animation index and frame delay.
PathPoint point(int layer, int inFront, int x, int y, float speedX, float speedY, int duration,
                int animation, int frameDelay) {
  return PathPoint{layer, inFront, x, y, speedX, speedY, duration, animation, frameDelay};
}

}  // namespace

TEST(BobMotion, FreeFlightIsSemiImplicit) {
  struct Case {
    float speedX, speedY, accelX, accelY;
    Uint32 elapsed;
    float exactX, exactY, newSpeedX, newSpeedY;
  };
  // Speed is updated before position: in the third case speedX becomes -0.2 + 0.001 * 50 = -0.15,
  // then exactX = -0.15 * 50 = -7.5 from the start at 0. The last case, with no elapsed time,
  // leaves everything unchanged.
  const Case cases[] = {
      {0.1f, 0, 0, 0, 100, 10, 0, 0.1f, 0},
      {0, 0, 0, 0.001f, 100, 0, 10, 0, 0.1f},
      {-0.2f, 0.05f, 0.001f, 0, 50, -7.5f, 2.5f, -0.15f, 0.05f},
      {0.3f, 0.3f, 0, 0, 0, 0, 0, 0.3f, 0.3f},
  };
  for (const Case& c : cases) {
    MovingActor m;
    m.actor.SetSpeed(c.speedX, c.speedY);
    m.actor.SetAcceleration(c.accelX, c.accelY);
    EXPECT_EQ(0, m.moveAt(startTime + c.elapsed));
    EXPECT_NEAR(c.exactX, m.actor.exactX, 1e-4) << c.elapsed;
    EXPECT_NEAR(c.exactY, m.actor.exactY, 1e-4) << c.elapsed;
    EXPECT_NEAR(c.newSpeedX, m.actor.speedX, 1e-6);
    EXPECT_NEAR(c.newSpeedY, m.actor.speedY, 1e-6);
    EXPECT_EQ(static_cast<int>(startTime + c.elapsed), m.actor.lastMoveTime);
  }
}

TEST(BobMotion, PixelPositionAddsAHalfAndTruncatesTowardZero) {
  struct Case {
    float exact;
    int pixel;
  };
  // The pixel is (int)(exact + 0.5), so negatives move toward zero at .5 and beyond: -2.7 + 0.5 =
  // -2.2 gives -2, -3.0 + 0.5 = -2.5 gives -2, and 2.49 + 0.5 = 2.99 gives 2.
  const Case cases[] = {{-2.7f, -2}, {2.5f, 3}, {-0.5f, 0}, {2.49f, 2}, {-1.6f, -1}, {-3.0f, -2}};
  for (const Case& c : cases) {
    MovingActor m;
    m.actor.motionMode = motionNone;
    m.actor.exactX = c.exact;
    m.actor.exactY = c.exact;
    m.moveAt(startTime + 10);
    EXPECT_EQ(c.pixel, m.actor.x) << c.exact;
    EXPECT_EQ(c.pixel, m.actor.y) << c.exact;
    EXPECT_FLOAT_EQ(c.exact, m.actor.exactX);  // mode 0 does not move
  }
}

TEST(BobMotion, SwitchedOffActorDoesNotMoveOrTakeTheTime) {
  MovingActor m;
  m.actor.SetPosition(40, 50);
  m.actor.SetSpeed(1, 1);
  m.actor.SelectAnimation(-1);
  EXPECT_EQ(0, m.moveAt(startTime + 500));
  EXPECT_EQ(40, m.actor.x);
  EXPECT_FLOAT_EQ(50, m.actor.exactY);
  // Move returned early for the switched-off actor, so the elapsed time keeps counting from
  // startTime.
  EXPECT_EQ(static_cast<int>(startTime), m.actor.lastMoveTime);
  // Switched on again, it jumps by the whole time since its last real move.
  m.actor.SelectAnimation(0);
  m.moveAt(startTime + 600);
  // 40 + 1 px/ms * 600 ms since startTime = 640.
  EXPECT_EQ(640, m.actor.x);
}

TEST(BobMotion, StartPathPutsTheActorOnPointZero) {
  MovingActor m;
  m.actor.path[0] = point(5, 0, 30, 40, 0.1f, 0, 500, 2, 70);
  m.actor.pathLength = 1;
  // StartPath stamps pathPointStart from this clock but leaves lastMoveTime at startTime, as the
  // last two checks show.
  setFakeClock(startTime + 250);
  m.actor.StartPath();
  EXPECT_EQ(motionPath, m.actor.motionMode);
  EXPECT_EQ(0, m.actor.pathIndex);
  EXPECT_EQ(2, m.actor.currentAnimation);
  EXPECT_EQ(0, m.actor.currentFrame);
  EXPECT_EQ(30, m.actor.x);
  EXPECT_EQ(40, m.actor.y);
  EXPECT_FLOAT_EQ(30, m.actor.exactX);
  EXPECT_EQ(5, m.actor.layer);
  EXPECT_EQ(0, m.actor.inFront);
  EXPECT_EQ(70, m.actor.frameDelay);
  EXPECT_EQ(static_cast<int>(startTime + 250), m.actor.pathPointStart);
  EXPECT_EQ(static_cast<int>(startTime), m.actor.lastMoveTime);

  // With no points, a fresh BOB's StartPath changes neither the mode nor the index.
  BOB empty;
  empty.StartPath();
  EXPECT_EQ(motionFree, empty.motionMode);
  EXPECT_EQ(-1, empty.pathIndex);
}

// A point is left only once its duration is exceeded; the overrun is dropped.
TEST(BobMotion, PathPointsFollowTheirDurations) {
  MovingActor m;
  m.actor.path[0] = point(2, 0, 10, 20, 0.1f, 0, 500, 1, 50);
  m.actor.path[1] = point(2, 0, 100, 200, 0, 0.05f, 300, 2, 70);
  m.actor.pathLength = 2;
  m.actor.StartPath();
  struct Step {
    Uint32 at;
    int pathIndex, x, y, animation;
  };
  // Point 0 is walked from its own position: 10 + 0.1 * 250 = 35 at 1250. At 1500 the elapsed 500
  // only equals the duration, so the point is left at 1501 and the actor jumps to point 1 at (100,
  // 200). At 1801, 200 + 0.05 * 300 = 215; at 1802 the index runs past pathLength, the actor
  // switches off with animation -1 and stays put.
  const Step steps[] = {
      {1250, 0, 35, 20, 1},   {1500, 0, 60, 20, 1},   {1501, 1, 100, 200, 2},
      {1601, 1, 100, 205, 2}, {1801, 1, 100, 215, 2}, {1802, 2, 100, 215, -1},
      {3000, 2, 100, 215, -1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(0, m.moveAt(s.at)) << s.at;
    EXPECT_EQ(s.pathIndex, m.actor.pathIndex) << s.at;
    EXPECT_EQ(s.x, m.actor.x) << s.at;
    EXPECT_EQ(s.y, m.actor.y) << s.at;
    EXPECT_EQ(s.animation, m.actor.currentAnimation) << s.at;
  }
  // The last point's frame delay and start time remain after the path ends.
  EXPECT_EQ(70, m.actor.frameDelay);
  EXPECT_EQ(1802, m.actor.pathPointStart);
}

TEST(BobMotion, LateMoveEntersTheNextPointAtItsStart) {
  MovingActor m;
  m.actor.path[0] = point(2, 0, 0, 0, 0.1f, 0, 100, 1, 50);
  m.actor.path[1] = point(2, 0, 300, 0, 0.1f, 0, 1000, 1, 50);
  m.actor.pathLength = 2;
  m.actor.StartPath();
  // 900 ms far overruns the 100 ms point, yet the actor is placed at point 1's start at x 300 and
  // its time restarts at 1900; only the next 100 ms move it on to 310.
  m.moveAt(startTime + 900);
  EXPECT_EQ(300, m.actor.x);
  EXPECT_EQ(static_cast<int>(startTime + 900), m.actor.pathPointStart);
  m.moveAt(startTime + 1000);
  EXPECT_EQ(310, m.actor.x);
}

// The result compares the two points' keys, not the actor's current ones.
TEST(BobMotion, EnteringAPointReportsChangedDrawOrderKeys) {
  struct Case {
    int nextLayer, nextInFront;
    int result;
  };
  // The first case keeps point 0's keys (2, 0) and returns 0 even though SetLayer made the actor's
  // layer 7; any differing layer or inFront returns -1.
  const Case cases[] = {{2, 0, 0}, {2, 1, -1}, {3, 0, -1}, {1, 1, -1}};
  for (const Case& c : cases) {
    MovingActor m;
    m.actor.path[0] = point(2, 0, 0, 0, 0, 0, 100, 1, 50);
    m.actor.path[1] = point(c.nextLayer, c.nextInFront, 0, 0, 0, 0, 100, 1, 50);
    m.actor.pathLength = 2;
    m.actor.StartPath();
    m.actor.SetLayer(7);
    EXPECT_EQ(c.result, m.moveAt(startTime + 101)) << c.nextLayer << "/" << c.nextInFront;
    EXPECT_EQ(c.nextLayer, m.actor.layer);
    EXPECT_EQ(c.nextInFront, m.actor.inFront);
  }
}

TEST(BobMotion, PathStopHoldsAtThePointsStart) {
  MovingActor m;
  m.actor.path[0] = point(2, 0, 10, 10, 0, 0, 100, 1, 50);
  m.actor.path[1] = point(2, 0, 50, 60, 0.2f, 0.1f, 200, 2, 50);
  m.actor.path[2] = point(2, 0, 90, 90, 0, 0, 200, 3, 50);
  m.actor.pathLength = 3;
  // Point 1 is the one held: once its 200 ms pass, the actor goes back to that point's start
  // instead of moving on to point 2.
  m.actor.pathStop = 1;
  m.actor.StartPath();
  m.moveAt(startTime + 101);
  m.moveAt(startTime + 201);
  // Point 1 was entered at 1101, so 50 + 0.2 * 100 = 70 at 1201.
  EXPECT_EQ(70, m.actor.x);  // still walking point 1
  // At 1302 point 1 has run 201 ms, past its 200; from then on the actor keeps point 1's position
  // and animation.
  for (Uint32 at : {302u, 303u, 800u, 5000u}) {
    m.moveAt(startTime + at);
    EXPECT_EQ(1, m.actor.pathIndex) << at;
    EXPECT_EQ(50, m.actor.x) << at;
    EXPECT_EQ(60, m.actor.y) << at;
    EXPECT_EQ(2, m.actor.currentAnimation) << at;
  }
}

TEST(BobMotion, PathStepIgnoresAnIndexOutsideThePath) {
  for (int index : {-1, 2, 40}) {
    MovingActor m;
    m.actor.path[0] = point(2, 0, 10, 10, 0, 0, 100, 1, 50);
    m.actor.path[1] = point(2, 0, 50, 60, 0, 0, 200, 2, 50);
    m.actor.pathLength = 2;
    m.actor.StartPath();
    m.actor.exactX = 33;
    // Indexes -1, 2 and 40 all fall outside 0 to pathLength - 1.
    m.actor.pathIndex = index;
    EXPECT_EQ(0, m.moveAt(startTime + 500)) << index;
    // The pixel still follows exactX although the path step was skipped.
    EXPECT_EQ(33, m.actor.x) << index;
    EXPECT_EQ(1, m.actor.currentAnimation) << index;
  }
}

TEST(BobMotion, HorizontalBounceTurnsAtTheLimits) {
  struct Case {
    float exactX, speedX;
    float newExactX, newSpeedX;
    int animation;
  };
  // The limits are params 0 and 1 (100, 200); animations 2 and 3 are selected on turning at the
  // left and right limit. 20 ms at 0.1 px/ms is 2 px: 101 - 2 = 99 passes 100, so x is clamped to
  // 100, the speed flips and animation 2 starts at frame 0.
  const Case cases[] = {
      {101, -0.1f, 100, 0.1f, 2},
      {199, 0.1f, 200, -0.1f, 3},
      {150, -0.1f, 148, -0.1f, 0},
      {101, 0.1f, 103, 0.1f, 0},  // moving away from the left limit: no turn
  };
  for (const Case& c : cases) {
    MovingActor m;
    const int params[5] = {100, 200, 2, 3, 0};
    m.actor.SetMotion(motionBounceX, params);
    m.actor.exactX = c.exactX;
    m.actor.exactY = 7.25f;
    m.actor.SetSpeed(c.speedX, 0.5f);
    m.moveAt(startTime + 20);
    EXPECT_NEAR(c.newExactX, m.actor.exactX, 1e-4) << c.exactX;
    EXPECT_FLOAT_EQ(c.newSpeedX, m.actor.speedX) << c.exactX;
    EXPECT_EQ(c.animation, m.actor.currentAnimation) << c.exactX;
    EXPECT_EQ(0, m.actor.currentFrame);
    // Horizontal bounce leaves Y alone despite speedY 0.5.
    EXPECT_FLOAT_EQ(7.25f, m.actor.exactY);
  }
}

TEST(BobMotion, VerticalBounceFlipsSpeedAtEitherLimit) {
  struct Case {
    float exactY, speedY;
    float newExactY, newSpeedY;
  };
  // The same 2 px step runs between limits 50 and 150; going past a limit clamps and flips the
  // speed, while landing exactly on it does not. currentAnimation stays 0 throughout.
  const Case cases[] = {
      {51, -0.1f, 50, 0.1f},
      {149, 0.1f, 150, -0.1f},
      {51, 0.1f, 53, 0.1f},
      {52, -0.1f, 50, -0.1f},  // lands exactly on the limit: no flip
  };
  for (const Case& c : cases) {
    MovingActor m;
    const int params[5] = {50, 150, 3, 3, 0};
    m.actor.SetMotion(motionBounceY, params);
    m.actor.exactY = c.exactY;
    m.actor.SetSpeed(0, c.speedY);
    m.moveAt(startTime + 20);
    EXPECT_NEAR(c.newExactY, m.actor.exactY, 1e-4) << c.exactY;
    EXPECT_FLOAT_EQ(c.newSpeedY, m.actor.speedY) << c.exactY;
    EXPECT_EQ(0, m.actor.currentAnimation);
  }
}

// speedX is the angular rate (radians per ms), accelX carries the angle.
TEST(BobMotion, EllipseRunsCounterClockwiseOnScreen) {
  MovingActor m;
  const int params[5] = {100, 50, 30, 20, 0};
  m.actor.SetMotion(motionEllipse, params);
  m.actor.SetSpeed(static_cast<float>(M_PI / 200), 0);
  struct Step {
    Uint32 at;
    float x, y;
  };
  // The angle is speedX * elapsed ms, pi/200 * 100 = pi/2 per step; x = 100 + 30 cos(angle) and y
  // = 50 - 20 sin(angle). So y first falls to 30 and the actor goes up before going left, which is
  // counter-clockwise with y growing downward.
  const Step steps[] = {{1000, 130, 50}, {1100, 100, 30}, {1200, 70, 50}, {1300, 100, 70}};
  for (const Step& s : steps) {
    m.moveAt(s.at);
    EXPECT_NEAR(s.x, m.actor.exactX, 1e-3) << s.at;
    EXPECT_NEAR(s.y, m.actor.exactY, 1e-3) << s.at;
  }
}

TEST(BobMotion, UnknownModesStandStill) {
  // motionNone, 6 and -1 all leave x and y at 5 and 6 although the speed is 1 px/ms.
  for (int mode : {motionNone, 6, -1}) {
    MovingActor m;
    m.actor.motionMode = mode;
    m.actor.SetPosition(5, 6);
    m.actor.SetSpeed(1, 1);
    m.moveAt(startTime + 100);
    EXPECT_EQ(5, m.actor.x) << mode;
    EXPECT_EQ(6, m.actor.y) << mode;
  }
}
