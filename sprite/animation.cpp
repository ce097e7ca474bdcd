/*
 * An Animation keeps up to 40 frame surfaces in an array. Each way of adding a frame (a BMP file,
 * a BMP in memory, or a caller's surface) first refuses when the array is full, then stores the
 * surface at frames[frameCount]. acceptFrame then counts it and takes its size. Every add also
 * sets ownsFrames, so the most recent add decides whether the destructor frees every frame.
 */
#include "sprite/animation.h"

Animation::Animation(int playMode)
    : frameCount(0),
      frames(),
      playMode(playMode),
      width(0),
      height(0),
      firstLoopFrame(-1),
      lastLoopFrame(-1),
      ownsFrames(0) {}

Animation::~Animation() {
  // The flag covers all frames alike, whichever add set it last.
  if (!ownsFrames) return;
  for (int i = 0; i < frameCount; i++) SDL_FreeSurface(frames[i]);
}

namespace {

bool isFull(const Animation& animation) {
  // A negative frameCount also counts as full, so no write goes before the array.
  if (animation.frameCount >= 0 && animation.frameCount < maxAnimationFrames) return false;
  SDL_SetError("Animation is full (%d frames)", maxAnimationFrames);
  return true;
}

// The surface is already stored at frames[frameCount]; counts it and records its size.
int acceptFrame(Animation& animation, int ownsFrames) {
  SDL_Surface* frame = animation.frames[animation.frameCount];
  // Overwritten on each add: a loaded frame after added ones makes the destructor free those too.
  animation.ownsFrames = ownsFrames;
  animation.width = frame->w;
  animation.height = frame->h;
  return ++animation.frameCount;
}

// Decodes a BMP stream (which SDL closes) into the next free slot.
int appendDecoded(Animation& animation, SDL_RWops* stream) {
  if (!stream) return -1;
  // On a failed decode the slot holds null but frameCount stays, so the slot is reused by the next
  // add.
  animation.frames[animation.frameCount] = SDL_LoadBMP_RW(stream, 1);
  if (!animation.frames[animation.frameCount]) return -1;
  return acceptFrame(animation, 1);
}

}  // namespace

int Animation::LoadBMP(const char* path) {
  if (isFull(*this)) return -1;
  return appendDecoded(*this, SDL_RWFromFile(path, "rb"));
}

int Animation::LoadBMPFromMemory(const void* data, int size) {
  if (isFull(*this)) return -1;
  if (!data || size <= 0) {
    SDL_SetError("No BMP data");
    return -1;
  }
  // SDL only reads through the stream; the block stays the caller's.
  return appendDecoded(*this, SDL_RWFromMem(const_cast<void*>(data), size));
}

int Animation::AddFrame(SDL_Surface* surface) {
  if (isFull(*this)) return -1;
  if (!surface) {
    SDL_SetError("No frame surface");
    return -1;
  }
  frames[frameCount] = surface;
  return acceptFrame(*this, 0);
}

void Animation::SetColorKey(Uint32 flags, Uint8 r, Uint8 g, Uint8 b) {
  for (int i = 0; i < frameCount; i++) {
    SDL_SetColorKey(frames[i], flags, SDL_MapRGB(frames[i]->format, r, g, b));
  }
}

SDL_Surface* Animation::FrameAt(int index) const {
  // The upper bound on maxAnimationFrames keeps a frameCount above it from reading past the array.
  if (index < 0 || index >= frameCount || index >= maxAnimationFrames) return nullptr;
  return frames[index];
}
