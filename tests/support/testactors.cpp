/*
 * Builds test animations from new paletted frames and keeps each one alive in the shelf's vector
 * of unique_ptrs.
 */
#include "support/testactors.h"

#include "support/testsurfaces.h"

Animation* AnimationShelf::make(int frameCount, int width, int height, int playMode) {
  animations.push_back(std::make_unique<Animation>(playMode));
  Animation* animation = animations.back().get();
  for (int i = 0; i < frameCount; i++) {
    SDL_Surface* frame = makePalettedSurface(width, height);
    // Index i + 1 tells the frames apart, and none of them keeps the surface's initial fill of 0.
    SDL_FillRect(frame, nullptr, static_cast<Uint32>(i + 1));
    animation->AddFrame(frame);
  }
  animation->ownsFrames = 1;
  return animation;
}
