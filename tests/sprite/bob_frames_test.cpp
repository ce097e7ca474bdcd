/*
 * Tests how BOB advances frames. NextFrame steps currentFrame according to the animation's play
 * mode, and a configured end frame switches the actor off. Animate steps only once a delay has
 * passed on the fake platform clock, and it also applies timed animation switches.
 * FakePlatformScope(startTime) starts the clock at 1000 ms, and advanceFakeClock and setFakeClock
 * move it, so every timing here is exact. The last test checks that Animate, Move and StartPath
 * reach NextFrame and SelectAnimation through overrides in a subclass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sprite/bob.h"
#include "support/fakeplatform.h"
#include "support/testactors.h"

namespace {

const Uint32 startTime = 1000;

// The start frame followed by the frame after each step, steps+1 entries in all.
std::vector<int> frameSequence(BOB& actor, int steps) {
  std::vector<int> frames{actor.currentFrame};
  for (int i = 0; i < steps; i++) {
    actor.NextFrame();
    frames.push_back(actor.currentFrame);
  }
  return frames;
}

}  // namespace

TEST(BobFrames, PlayModesStepTheFrameCounter) {
  struct Case {
    const char* name;
    int playMode, frameCount, firstLoop, lastLoop;
    int startFrame, startReverse;
    std::vector<int> sequence;
  };
  const Case cases[] = {
      {"loop 4", playLoop, 4, -1, -1, 0, 0, {0, 1, 2, 3, 0, 1}},
      {"loop 1", playLoop, 1, -1, -1, 0, 0, {0, 0, 0}},
      {"once 4", playOnce, 4, -1, -1, 0, 0, {0, 1, 2, 3, 3, 3}},
      {"once 4 backwards", playOnce, 4, -1, -1, 3, 1, {3, 2, 1, 0, 0}},
      {"ping-pong 4", playPingPong, 4, -1, -1, 0, 0, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
      {"ping-pong 3", playPingPong, 3, -1, -1, 0, 0, {0, 1, 2, 1, 0, 1, 2}},
      {"ping-pong 2", playPingPong, 2, -1, -1, 0, 0, {0, 1, 2, 1, 0, 1, 2}},
      {"ping-pong 1", playPingPong, 1, -1, -1, 0, 0, {0, 1, 0, -1, 0, 1}},
      {"still", playStill, 4, -1, -1, 0, 0, {0, 0, 0}},
      {"hold", playHold, 4, -1, -1, 0, 0, {0, 0, 0}},
      {"unknown mode", 9, 4, -1, -1, 0, 0, {0, 0}},
      {"loop in range", playLoopRange, 5, 1, 3, 0, 0, {0, 1, 2, 3, 1, 2, 3, 1}},
      {"ping-pong in range", playPingPongRange, 5, 1, 3, 0, 0, {0, 1, 2, 3, 2, 1, 2, 3, 2}},
      {"ping-pong in range of 2", playPingPongRange, 2, 0, 1, 0, 0, {0, 1, 2, 1, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    FakePlatformScope platform(startTime);
    AnimationShelf shelf;
    Animation* animation = shelf.make(c.frameCount, 4, 4, c.playMode);
    animation->firstLoopFrame = c.firstLoop;
    animation->lastLoopFrame = c.lastLoop;
    BOB actor;
    actor.SetAnimation(0, animation);
    actor.SelectAnimation(0);
    actor.currentFrame = c.startFrame;
    actor.reverse = c.startReverse;
    // One step fewer than the sequence length, because its first entry is the start frame.
    EXPECT_EQ(c.sequence, frameSequence(actor, static_cast<int>(c.sequence.size()) - 1)) << c.name;
  }
}

TEST(BobFrames, EndFrameSwitchesTheActorOff) {
  struct Case {
    const char* name;
    int playMode, endAnimation, endFrame;
    int stepsUntilOff;  // 0: never within ten steps
  };
  const Case cases[] = {
      {"loop reaching frame 2", playLoop, 0, 2, 2},
      {"still on frame 0", playStill, 0, 0, 1},
      {"other animation", playLoop, 1, 2, 0},
      {"frame never shown", playOnce, 0, 7, 0},
  };
  for (const Case& c : cases) {
    FakePlatformScope platform(startTime);
    AnimationShelf shelf;
    BOB actor;
    actor.SetAnimation(0, shelf.make(4, 4, 4, c.playMode));
    actor.SetAnimation(1, shelf.make(4, 4, 4, c.playMode));
    actor.SelectAnimation(0);
    actor.endAnimation = c.endAnimation;
    actor.endFrame = c.endFrame;
    int steps = 0;
    while (actor.currentAnimation >= 0 && steps < 10) {
      actor.NextFrame();
      steps++;
    }
    // 10 stands for an actor that never switched off.
    EXPECT_EQ(c.stepsUntilOff ? c.stepsUntilOff : 10, steps) << c.name;
    if (c.stepsUntilOff) {
      EXPECT_EQ(-1, actor.currentAnimation) << c.name;
      EXPECT_EQ(c.endFrame, actor.currentFrame) << c.name;  // nothing else is touched
      EXPECT_EQ(c.playMode, actor.playMode) << c.name;
    }
  }
}

TEST(BobFrames, SwitchedOffActorDoesNotStep) {
  FakePlatformScope platform(startTime);
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(4));
  actor.SelectAnimation(0);
  actor.currentFrame = 2;
  // -1 is switched off, and 1 and 25 name slots without an animation; none of them may step.
  for (int index : {-1, 1, 25}) {
    actor.currentAnimation = index;
    actor.NextFrame();
    EXPECT_EQ(2, actor.currentFrame) << index;
  }
}

TEST(BobFrames, AnimateStepsOnceTheDelayHasPassedSinceTheLastStep) {
  FakePlatformScope platform(startTime);
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(8));
  actor.SelectAnimation(0);
  actor.SetFrameDelay(80);
  // With an 80 ms delay, steps happen at 90, 180 and 270 ms. Each step restarts the wait from that
  // call, so after the step at 90 the next one needs 180.
  const int expected[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};  // calls at 30, 60, …, 270 ms
  for (int call = 0; call < 9; call++) {
    advanceFakeClock(30);
    EXPECT_EQ(expected[call], actor.Animate()) << (call + 1) * 30 << " ms";
  }
  EXPECT_EQ(3, actor.currentFrame);
  // lastFrameTime is the clock at the last step, not a multiple of the delay.
  EXPECT_EQ(static_cast<int>(startTime + 270), actor.lastFrameTime);
}

TEST(BobFrames, ZeroDelayStepsOnEveryCall) {
  FakePlatformScope platform(startTime);
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(8));
  actor.SelectAnimation(0);
  // Without SetFrameDelay, each call steps even though the clock never moves.
  for (int call = 1; call <= 3; call++) {
    EXPECT_EQ(1, actor.Animate());
    EXPECT_EQ(call, actor.currentFrame);
  }
}

// The timed switch counts from birth and, left on, restarts its animation on every call
// that does not step a frame.
TEST(BobFrames, TimedSwitchSelectsItsAnimation) {
  FakePlatformScope platform(startTime);
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(4));
  actor.SetAnimation(1, shelf.make(4, 20, 10));
  actor.SelectAnimation(0);
  actor.SetFrameDelay(1000);
  actor.switchDelay = 100;
  actor.switchAnimation = 1;

  // At 99 ms after start, the switch has not fired yet.
  setFakeClock(startTime + 99);
  EXPECT_EQ(0, actor.Animate());
  EXPECT_EQ(0, actor.currentAnimation);
  // At exactly 100 ms it fires. Animate still returns 0 because no frame stepped, the width
  // follows animation 1, and the step timer restarts.
  setFakeClock(startTime + 100);
  EXPECT_EQ(0, actor.Animate());
  EXPECT_EQ(1, actor.currentAnimation);
  EXPECT_EQ(20, actor.width);
  EXPECT_EQ(static_cast<int>(startTime + 100), actor.lastFrameTime);

  actor.currentFrame = 3;
  // 50 ms since the last step is below the 1000 ms delay, so the switch fires again and restarts
  // the animation at frame 0.
  setFakeClock(startTime + 150);
  actor.Animate();
  EXPECT_EQ(0, actor.currentFrame);

  // A negative switchDelay turns the switch off.
  actor.switchDelay = -1;
  actor.currentFrame = 3;
  setFakeClock(startTime + 200);
  actor.Animate();
  EXPECT_EQ(3, actor.currentFrame);
}

TEST(BobFrames, TimedSwitchCanBringASwitchedOffActorBack) {
  FakePlatformScope platform(startTime);
  AnimationShelf shelf;
  BOB actor;
  actor.SetAnimation(0, shelf.make(4));
  actor.SelectAnimation(-1);
  actor.SetFrameDelay(1000);
  actor.switchDelay = 50;
  actor.switchAnimation = 0;
  // At 60 ms, past the 50 ms switch delay, animation 0 is selected from frame 0.
  setFakeClock(startTime + 60);
  actor.Animate();
  EXPECT_EQ(0, actor.currentAnimation);
  EXPECT_EQ(0, actor.currentFrame);
}

// Derived actors see the engine's own calls.
TEST(BobFrames, InternalCallsGoThroughTheVirtualTable) {
  struct CountingBob : BOB {
    int nextFrameCalls = 0, selectCalls = 0;
    void NextFrame() override {
      nextFrameCalls++;
      BOB::NextFrame();
    }
    void SelectAnimation(int index) override {
      selectCalls++;
      BOB::SelectAnimation(index);
    }
  };
  FakePlatformScope platform(startTime);
  AnimationShelf shelf;
  CountingBob actor;
  actor.SetAnimation(0, shelf.make(4));
  // A single path point; StartPath selects an animation, which reaches the override.
  actor.path[0] = PathPoint{1, 1, 0, 0, 0, 0, 10, 0, 1000};
  actor.pathLength = 1;
  actor.StartPath();
  EXPECT_EQ(1, actor.selectCalls);
  // Once the 1000 ms have passed, Animate steps through the overridden NextFrame.
  advanceFakeClock(1000);
  actor.Animate();
  EXPECT_EQ(1, actor.nextFrameCalls);
  actor.Move();  // uses up the path
  EXPECT_EQ(2, actor.selectCalls);
  actor.switchDelay = 1;
  actor.switchAnimation = 0;
  // A 1 ms switch delay has long passed, so Animate selects through the override.
  actor.Animate();
  EXPECT_EQ(3, actor.selectCalls);
}
