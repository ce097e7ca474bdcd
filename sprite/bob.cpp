/*
 * BOB is a sprite actor. A default-constructed BOB is a template that fills its own Animations
 * through LoadFrame, AddFrame or SetAnimation. Spawned actors are copies that share those
 * Animations without owning them and start with fresh clocks, pathIndex 0, pathPointStart -1 and
 * zero width and height. The last of the three fill calls sets ownsAnimations, which decides
 * whether the destructor deletes the Animations. SelectAnimation turns the chosen Animation into
 * the current frame, play mode and size.
 */
#include "sprite/bob.h"

#include <algorithm>
#include <new>

#include "sprite/actorclock.h"

BOB::BOB()
    : x(0), y(0), exactX(0), exactY(0), width(0), height(0), speedX(0), speedY(0),
      accelX(0), accelY(0), hitBoxX(-1), hitBoxY(-1), hitBoxWidth(0), hitBoxHeight(0),
      layer(0), inFront(1), currentAnimation(-1), hitAnimation(-1), currentFrame(-1),
      reverse(0), frameDelay(0), playMode(-1), points(-1), alive(0), shotPasses(0),
      motionMode(motionFree), motionParams(), hitMotionMode(motionNone), hitMotionParams(),
      hitSpeedX(0), hitSpeedY(0), hitAccelX(0), hitAccelY(0), switchDelay(-1),
      switchAnimation(-1), endAnimation(-1), endFrame(-1), sounds(), counter(-1), kind(0),
      soundLatch(0), pathLength(0), pathIndex(-1), pathPointStart(-1), pathStop(-1), path(),
      altPathLength(0), altPath(), animationCount(0), animations(), ownsAnimations(1) {
  // All three clocks start from one reading.
  lastMoveTime = lastFrameTime = birthTime = actorNow();
}

// A copy shares the template's Animations and starts its own clocks and path.
BOB::BOB(const BOB& t)
    : x(t.x), y(t.y), exactX(t.exactX), exactY(t.exactY), width(0), height(0),
      speedX(t.speedX), speedY(t.speedY), accelX(t.accelX), accelY(t.accelY),
      hitBoxX(t.hitBoxX), hitBoxY(t.hitBoxY), hitBoxWidth(t.hitBoxWidth),
      hitBoxHeight(t.hitBoxHeight), layer(t.layer), inFront(t.inFront),
      currentAnimation(t.currentAnimation), hitAnimation(t.hitAnimation),
      currentFrame(t.currentFrame), reverse(t.reverse), frameDelay(t.frameDelay),
      playMode(t.playMode), points(t.points), alive(t.alive), shotPasses(t.shotPasses),
      motionMode(t.motionMode), motionParams(), hitMotionMode(t.hitMotionMode),
      hitMotionParams(), hitSpeedX(t.hitSpeedX), hitSpeedY(t.hitSpeedY),
      hitAccelX(t.hitAccelX), hitAccelY(t.hitAccelY), switchDelay(t.switchDelay),
      switchAnimation(t.switchAnimation), endAnimation(t.endAnimation), endFrame(t.endFrame),
      counter(t.counter), kind(t.kind), soundLatch(t.soundLatch), pathLength(t.pathLength),
      pathIndex(0), pathPointStart(-1), pathStop(t.pathStop), altPathLength(t.altPathLength),
      animationCount(t.animationCount), ownsAnimations(0) {
  // The copy's clocks start at its spawn, not at the template's creation; width and height stay 0
  // until an animation is selected.
  lastMoveTime = lastFrameTime = birthTime = actorNow();
  std::copy(t.sounds, t.sounds + 4, sounds);
  std::copy(t.path, t.path + maxPathPoints, path);
  std::copy(t.altPath, t.altPath + maxPathPoints, altPath);
  // Only the pointers are copied; since ownsAnimations is 0, deleting the copy leaves the
  // template's Animations alone.
  std::copy(t.animations, t.animations + maxActorAnimations, animations);
}

BOB::~BOB() {
  if (!ownsAnimations) return;
  // Also bounded by the array size, so a corrupt count cannot read past it.
  for (int i = 0; i < animationCount && i < maxActorAnimations; i++) delete animations[i];
}

namespace {

// An index that replaces an animation or appends one; false when it would leave the array.
bool isSettableIndex(int index, int animationCount) {
  // Example: with 3 animations, indices 0 to 3 are allowed (3 appends) and 4 is refused.
  return index >= 0 && index <= animationCount && index < maxActorAnimations;
}

void takeSizeOf(BOB& actor, const Animation* animation) {
  actor.width = animation->width;
  actor.height = animation->height;
}

// The Animation at index for LoadFrame and AddFrame, made (looping) when index appends.
Animation* animationToFill(BOB& actor, int index) {
  if (!isSettableIndex(index, actor.animationCount)) return nullptr;
  if (index < actor.animationCount) return actor.animations[index];
  // nothrow turns an allocation failure into a -1 result instead of an exception.
  Animation* created = new (std::nothrow) Animation(playLoop);
  if (!created) return nullptr;
  actor.animations[actor.animationCount++] = created;
  return created;
}

}  // namespace

int BOB::SetAnimation(int index, Animation* animation) {
  // The caller's Animation is stored as is, and the whole actor then stops owning its Animations.
  if (!animation || !isSettableIndex(index, animationCount)) return -1;
  animations[index] = animation;
  if (index == animationCount) animationCount++;
  // An empty Animation leaves the actor's size as it was.
  if (animation->frameCount > 0) takeSizeOf(*this, animation);
  ownsAnimations = 0;
  return animationCount;
}

int BOB::LoadFrame(int index, const char* bmpPath) {
  Animation* animation = animationToFill(*this, index);
  if (!animation) return -1;
  // Set before loading, so even a failed load leaves the actor owning its Animations.
  ownsAnimations = 1;
  int result = animation->LoadBMP(bmpPath);
  if (result >= 0) takeSizeOf(*this, animation);
  return result;
}

int BOB::AddFrame(int index, SDL_Surface* frame) {
  Animation* animation = animationToFill(*this, index);
  if (!animation) return -1;
  // Frames given as surfaces leave the whole set unowned by the actor.
  ownsAnimations = 0;
  int result = animation->AddFrame(frame);
  if (result >= 0) takeSizeOf(*this, animation);
  return result;
}

void BOB::SetColorKey(Uint32 flags, Uint8 r, Uint8 g, Uint8 b) {
  for (int i = 0; i < animationCount; i++) {
    // Null slots are skipped.
    if (Animation* animation = GetAnimation(i)) animation->SetColorKey(flags, r, g, b);
  }
}

void BOB::SetLayer(int newLayer) { layer = newLayer; }

void BOB::SelectAnimation(int index) {
  currentAnimation = index;
  // A valid index starts at frame 0 with the Animation's mode and size; otherwise the actor has no
  // frame, no mode and zero size.
  if (Animation* animation = GetAnimation(index)) {
    currentFrame = 0;
    playMode = animation->playMode;
    takeSizeOf(*this, animation);
  } else {
    currentFrame = -1;
    playMode = -1;
    width = 0;
    height = 0;
  }
  // Frame timing restarts from the selection, and playback direction goes back to forward.
  lastFrameTime = actorNow();
  reverse = 0;
}

void BOB::SetPosition(int newX, int newY) {
  x = newX;
  y = newY;
  // The float position is set too, so later motion continues from here instead of jumping back.
  exactX = static_cast<float>(newX);
  exactY = static_cast<float>(newY);
}

void BOB::SetSpeed(float vx, float vy) {
  speedX = vx;
  speedY = vy;
}

void BOB::SetAcceleration(float ax, float ay) {
  accelX = ax;
  accelY = ay;
}

void BOB::SetHitBox(Sint16 dx, Sint16 dy, Uint16 w, Uint16 h) {
  hitBoxX = dx;
  hitBoxY = dy;
  hitBoxWidth = w;
  hitBoxHeight = h;
}

void BOB::SetMotion(int mode, const int params[5]) {
  motionMode = mode;
  // Exactly five ints are read from params.
  std::copy(params, params + 5, motionParams);
}

void BOB::SetHitMotion(int mode, const int params[5]) {
  hitMotionMode = mode;
  std::copy(params, params + 5, hitMotionParams);
}

void BOB::SetFrameDelay(int ms) { frameDelay = ms; }

Animation* BOB::GetAnimation(int index) {
  // Null outside 0 to animationCount-1, like Animation::FrameAt.
  if (index < 0 || index >= animationCount || index >= maxActorAnimations) return nullptr;
  return animations[index];
}
