// Animations of plain frames for actor tests; the holder frees them (and their frames).
#pragma once
#include <memory>
#include <vector>

#include "sprite/animation.h"

struct AnimationShelf {
  std::vector<std::unique_ptr<Animation>> animations;
  // frameCount frames of width x height, each filled with its own index + 1.
  Animation* make(int frameCount, int width = 8, int height = 6, int playMode = playLoop);
};
