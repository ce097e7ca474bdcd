/*
 * Checks BOB's construction, copying and animation bookkeeping: the defaults, what a copy shares
 * or resets, the index rules of SetAnimation, how SelectAnimation takes play mode and size, and
 * how LoadFrame and AddFrame create Animations and set ownsAnimations. BOB reads its times from
 * the platform clock, so each test installs the fake platform first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "sprite/bob.h"
#include "support/fakeplatform.h"
#include "support/testactors.h"
#include "support/testsurfaces.h"

TEST(BobLifecycle, DefaultActorIsSwitchedOffAndOwnsItsAnimations) {
  FakePlatformScope platform(4321);
  BOB actor;
  EXPECT_EQ(-1, actor.currentAnimation);
  EXPECT_EQ(-1, actor.currentFrame);
  EXPECT_EQ(-1, actor.playMode);
  EXPECT_EQ(0, actor.layer);
  EXPECT_EQ(1, actor.inFront);
  EXPECT_EQ(motionFree, actor.motionMode);
  EXPECT_EQ(1, actor.ownsAnimations);
  EXPECT_EQ(0, actor.animationCount);
  EXPECT_EQ(-1, actor.hitBoxX);
  EXPECT_EQ(-1, actor.hitBoxY);
  EXPECT_EQ(-1, actor.points);
  EXPECT_EQ(-1, actor.counter);
  EXPECT_EQ(-1, actor.switchDelay);
  EXPECT_EQ(-1, actor.endAnimation);
  EXPECT_EQ(-1, actor.pathIndex);
  EXPECT_EQ(-1, actor.pathPointStart);
  EXPECT_EQ(-1, actor.pathStop);
  EXPECT_EQ(0, actor.width);
  EXPECT_EQ(0, actor.height);
  // All three times come from the platform clock at construction.
  EXPECT_EQ(4321, actor.lastMoveTime);
  EXPECT_EQ(4321, actor.lastFrameTime);
  EXPECT_EQ(4321, actor.birthTime);
}

TEST(BobLifecycle, CopySharesAnimationsWithFreshTimesAndPath) {
  FakePlatformScope platform(1000);
  AnimationShelf shelf;
  Animation* walk = shelf.make(3, 12, 9);
  BOB templateBob;
  templateBob.SetAnimation(0, walk);
  templateBob.SelectAnimation(0);
  int params[5] = {1, 2, 3, 4, 5};
  templateBob.SetMotion(motionBounceX, params);
  templateBob.SetHitMotion(motionBounceY, params);
  templateBob.hitSpeedX = 0.25f, templateBob.hitSpeedY = -0.5f;
  templateBob.hitAccelX = 0.001f, templateBob.hitAccelY = 0.002f;
  templateBob.points = 150, templateBob.kind = 1003, templateBob.pathStop = 1;
  templateBob.pathLength = 2, templateBob.altPathLength = 1;
  templateBob.path[39].x = 77;
  templateBob.altPath[39].y = 88;
  templateBob.layer = 4, templateBob.inFront = 0;
  ASSERT_EQ(-1, templateBob.pathIndex);

  setFakeClock(5000);
  // The copy takes its times from the clock at copy time, 5000, not from the template's 1000.
  BOB copy(templateBob);
  // The copy restarts at path index 0 while the template was at -1.
  EXPECT_EQ(0, copy.pathIndex);
  EXPECT_EQ(-1, copy.pathPointStart);
  EXPECT_EQ(0, copy.ownsAnimations);
  EXPECT_EQ(5000, copy.lastMoveTime);
  EXPECT_EQ(5000, copy.lastFrameTime);
  EXPECT_EQ(5000, copy.birthTime);
  // Size is reset to 0 even though currentAnimation, copied as 0, still names the shared
  // animation.
  EXPECT_EQ(0, copy.width);
  EXPECT_EQ(0, copy.height);
  // Both parameter arrays come out zeroed although the template's held 1 to 5.
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(0, copy.motionParams[i]) << i;
    EXPECT_EQ(0, copy.hitMotionParams[i]) << i;
  }
  EXPECT_EQ(motionBounceX, copy.motionMode);
  EXPECT_EQ(motionBounceY, copy.hitMotionMode);
  EXPECT_FLOAT_EQ(0.25f, copy.hitSpeedX);
  EXPECT_FLOAT_EQ(-0.5f, copy.hitSpeedY);
  EXPECT_FLOAT_EQ(0.001f, copy.hitAccelX);
  EXPECT_FLOAT_EQ(0.002f, copy.hitAccelY);
  EXPECT_EQ(150, copy.points);
  EXPECT_EQ(1003, copy.kind);
  EXPECT_EQ(1, copy.pathStop);
  EXPECT_EQ(2, copy.pathLength);
  EXPECT_EQ(1, copy.altPathLength);
  EXPECT_EQ(77, copy.path[39].x);
  EXPECT_EQ(88, copy.altPath[39].y);
  EXPECT_EQ(4, copy.layer);
  EXPECT_EQ(0, copy.inFront);
  EXPECT_EQ(0, copy.currentAnimation);
  // This is the same Animation pointer, not a duplicate; with ownsAnimations 0 the copy does not
  // own it.
  EXPECT_EQ(walk, copy.GetAnimation(0));
}

// A template that owns its Animations keeps them when a copy of it goes.
TEST(BobLifecycle, DestroyingACopyLeavesTheTemplatesAnimations) {
  FakePlatformScope platform;
  BOB* templateBob = new BOB;
  Animation* walk = new Animation(playLoop);
  templateBob->SetAnimation(0, walk);
  // SetAnimation cleared ownsAnimations, so it is set back here to make the template the owner.
  templateBob->ownsAnimations = 1;
  delete new BOB(*templateBob);
  EXPECT_EQ(playLoop, walk->playMode);  // still alive (AddressSanitizer checks the read)
  delete templateBob;                   // frees walk
}

TEST(BobLifecycle, SetAnimationIndexRange) {
  FakePlatformScope platform;
  AnimationShelf shelf;
  Animation* a = shelf.make(1);
  struct Case {
    int held;
    int index;
    int result;
    int countAfter;
  };
  // SetAnimation accepts a replacement at 0 to count - 1 or an append at count, up to 20 slots,
  // and returns the new animationCount. With 1 held, index 1 gives 2. With 20 held, index 19
  // replaces and gives 20. With 1 held, index 2 would leave a gap and gets -1.
  const Case cases[] = {
      {0, 0, 1, 1},   {1, 2, -1, 1},   {1, 1, 2, 2},    {1, -1, -1, 1},
      {20, 20, -1, 20}, {20, 19, 20, 20}, {3, 0, 3, 3},
  };
  for (const Case& c : cases) {
    BOB actor;
    for (int i = 0; i < c.held; i++) actor.SetAnimation(i, shelf.make(1));
    actor.ownsAnimations = 1;
    EXPECT_EQ(c.result, actor.SetAnimation(c.index, a)) << c.held << " held, index " << c.index;
    EXPECT_EQ(c.countAfter, actor.animationCount) << c.held << " held, index " << c.index;
    if (c.result >= 0) {
      EXPECT_EQ(a, actor.GetAnimation(c.index));
      // A successful call clears ownsAnimations.
      EXPECT_EQ(0, actor.ownsAnimations);
    } else {
      EXPECT_EQ(1, actor.ownsAnimations);  // refused calls change nothing
    }
    // Keeps the destructor from freeing Animations that belong to the shelf.
    actor.ownsAnimations = 0;  // the shelf owns them
  }
}

TEST(BobLifecycle, SetAnimationTakesTheSizeOnlyFromAnimationsWithFrames) {
  FakePlatformScope platform;
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(2, 30, 40));
  EXPECT_EQ(30, actor.width);
  EXPECT_EQ(40, actor.height);
  // An Animation without frames leaves the earlier size in place.
  actor.SetAnimation(1, shelf.make(0));
  EXPECT_EQ(30, actor.width);
  EXPECT_EQ(40, actor.height);
  // Null is refused without taking a slot.
  EXPECT_EQ(-1, actor.SetAnimation(2, nullptr));
  EXPECT_EQ(2, actor.animationCount);
}

TEST(BobLifecycle, SelectAnimationTakesModeAndSizeOrSwitchesOff) {
  FakePlatformScope platform(2000);
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(4, 10, 11, playLoop));
  actor.SetAnimation(1, shelf.make(4, 20, 21, playPingPong));
  actor.SetAnimation(2, shelf.make(4, 30, 31, playOnce));
  struct Case {
    int index;
    int frame, mode, width, height;
  };
  // Indexes 5 and 3 lie past the three animations, and -1 switches off; all three leave frame -1,
  // mode -1 and size 0, yet each index is still stored in currentAnimation.
  const Case cases[] = {
      {1, 0, playPingPong, 20, 21}, {5, -1, -1, 0, 0}, {2, 0, playOnce, 30, 31},
      {-1, -1, -1, 0, 0},           {3, -1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    actor.currentFrame = 3;
    actor.reverse = 1;
    // Moves the clock each round so the lastFrameTime check proves SelectAnimation restamped it.
    advanceFakeClock(10);
    actor.SelectAnimation(c.index);
    EXPECT_EQ(c.index, actor.currentAnimation);
    EXPECT_EQ(c.frame, actor.currentFrame) << c.index;
    EXPECT_EQ(c.mode, actor.playMode) << c.index;
    EXPECT_EQ(c.width, actor.width) << c.index;
    EXPECT_EQ(c.height, actor.height) << c.index;
    EXPECT_EQ(0, actor.reverse) << c.index;
    EXPECT_EQ(static_cast<int>(fakeClock()), actor.lastFrameTime) << c.index;
  }
}

TEST(BobLifecycle, GetAnimationOutsideTheRangeIsNull) {
  FakePlatformScope platform;
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(1));
  actor.SetAnimation(1, shelf.make(1));
  for (int index : {-1, 2, 20, 1000}) EXPECT_EQ(nullptr, actor.GetAnimation(index)) << index;
  EXPECT_NE(nullptr, actor.GetAnimation(1));
}

TEST(BobLifecycle, LoadFrameOfUnreadableFileLeavesAnEmptyOwnedAnimation) {
  FakePlatformScope platform;
  BOB actor;
  // Even a failed load creates an empty looping Animation in slot 0 and marks it owned.
  EXPECT_EQ(-1, actor.LoadFrame(0, "/nonexistent/zboese.bmp"));
  EXPECT_EQ(1, actor.animationCount);
  EXPECT_EQ(1, actor.ownsAnimations);
  ASSERT_NE(nullptr, actor.GetAnimation(0));
  EXPECT_EQ(0, actor.GetAnimation(0)->frameCount);
  EXPECT_EQ(playLoop, actor.GetAnimation(0)->playMode);
  // Index 2 would leave a gap after the single animation, so it is refused and no slot is added.
  EXPECT_EQ(-1, actor.LoadFrame(2, "/nonexistent/zboese.bmp"));
  EXPECT_EQ(1, actor.animationCount);
}

TEST(BobLifecycle, LoadFrameAndAddFrameFillAnimationsAndDecideOwnership) {
  FakePlatformScope platform;
  std::string path = std::string(::testing::TempDir()) + "hahn.bmp";
  SDL_Surface* picture = makePalettedSurface(14, 9);
  SDL_SaveBMP(picture, path.c_str());
  SDL_Surface* extra = makePalettedSurface(5, 6);
  {
    BOB actor;
    // LoadFrame returns the frame count of the animation it appended to, 1 then 2, and takes the
    // size from the picture.
    EXPECT_EQ(1, actor.LoadFrame(0, path.c_str()));
    EXPECT_EQ(2, actor.LoadFrame(0, path.c_str()));
    EXPECT_EQ(14, actor.width);
    EXPECT_EQ(9, actor.height);
    EXPECT_EQ(1, actor.ownsAnimations);
    // AddFrame uses the caller's surface, so ownsAnimations drops to 0 and the size follows the 5
    // by 6 surface.
    EXPECT_EQ(1, actor.AddFrame(1, extra));
    EXPECT_EQ(5, actor.width);
    EXPECT_EQ(0, actor.ownsAnimations);
    EXPECT_EQ(2, actor.animationCount);
    actor.SetColorKey(SDL_SRCCOLORKEY, 3, 252, 1);  // palette entry 3 is (3, 252, 1)
    // SetColorKey reaches the frames of every animation: here the second loaded frame and the
    // added surface.
    EXPECT_TRUE(actor.GetAnimation(0)->frames[1]->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(3u, extra->format->colorkey);
    actor.ownsAnimations = 1;  // the actor frees its two Animations, the second not its frame
  }
  // The actor left extra's reference count at 1, so the test frees the surface itself.
  EXPECT_EQ(1, extra->refcount);
  SDL_FreeSurface(extra);
  SDL_FreeSurface(picture);
  std::remove(path.c_str());
}
