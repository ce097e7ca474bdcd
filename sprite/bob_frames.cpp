/*
 * Advances an actor's frame according to its play mode and decides when to do so. Animate compares
 * the actor clock with lastFrameTime and, once frameDelay has passed, calls NextFrame. NextFrame
 * picks one of five step rules and writes the result back to currentFrame. Reaching endFrame of
 * endAnimation hides the actor by setting currentAnimation to -1.
 */
#include "sprite/actorclock.h"
#include "sprite/bob.h"

namespace {

int loopStep(int f, int frameCount) { return f + 1 >= frameCount ? 0 : f + 1; }

// One or two frames leave f just outside the animation for one step (it is then not drawn).
int pingPongStep(int f, int frameCount, int& reverse) {
  f += reverse ? -1 : 1;
  if (f < 0) {
    reverse = 0;
    if (frameCount > 1) f = 1;
  }
  if (f >= frameCount) {
    reverse = 1;
    if (frameCount > 2) f = frameCount - 2;
  }
  return f;
}

int runOnceStep(int f, int frameCount, int reverse) {
  // Stops on the last frame going forward and on frame 0 going back; it never wraps.
  if (!reverse) return f < frameCount - 1 ? f + 1 : f;
  return f > 0 ? f - 1 : f;
}

int loopRangeStep(int f, const Animation& animation) {
  return f + 1 > animation.lastLoopFrame ? animation.firstLoopFrame : f + 1;
}

// The guards look at the whole animation's frame count, not at the size of the range.
int pingPongRangeStep(int f, const Animation& animation, int& reverse) {
  if (!reverse) {
    f++;
    if (f > animation.lastLoopFrame) {
      reverse = 1;
      // Example: with a loop range of 2..5 in a six-frame animation, stepping past 5 turns back to
      // 4.
      if (animation.frameCount > 2) f = animation.lastLoopFrame - 1;
    }
  } else {
    f--;
    if (f < animation.firstLoopFrame) {
      reverse = 0;
      if (animation.frameCount > 1) f = animation.firstLoopFrame + 1;
    }
  }
  return f;
}

}  // namespace

void BOB::NextFrame() {
  Animation* animation = GetAnimation(currentAnimation);
  if (!animation) return;
  int f = currentFrame;
  int frameCount = animation->frameCount;
  switch (playMode) {
    case playLoop: f = loopStep(f, frameCount); break;
    case playPingPong: f = pingPongStep(f, frameCount, reverse); break;
    case playOnce: f = runOnceStep(f, frameCount, reverse); break;
    case playLoopRange: f = loopRangeStep(f, *animation); break;
    case playPingPongRange: f = pingPongRangeStep(f, *animation, reverse); break;
    default: break;
  }
  currentFrame = f;
  // Checked after every step, so an end frame that the play mode never reaches leaves the actor
  // shown.
  if (currentAnimation == endAnimation && f == endFrame) currentAnimation = -1;
}

int BOB::Animate() {
  int now = actorNow();
  if (ticksBetween(lastFrameTime, now) >= frameDelay) {
    NextFrame();
    lastFrameTime = now;
    return 1;
  }
  // The switch is tried only on calls that did not step a frame. It fires again on every later
  // such call while switchDelay stays positive. Each firing resets lastFrameTime, which holds off
  // the next frame step.
  if (switchDelay > 0 && ticksBetween(birthTime, now) >= switchDelay) {
    SelectAnimation(switchAnimation);
    lastFrameTime = now;
  }
  return 0;
}
