#include <algorithm>

#include "sprite/bob.h"

namespace {

// SDL_Rect holds 16-bit coordinates; anything beyond lies far off every surface anyway.
Sint16 rectCoordinate(int value) {
  return static_cast<Sint16>(std::clamp(value, -32768, 32767));
}

}  // namespace

SDL_Surface* BOB::CurrentFrameSurface() {
  Animation* animation = GetAnimation(currentAnimation);
  return animation ? animation->FrameAt(currentFrame) : nullptr;
}

void BOB::Draw(SDL_Surface* target, int dx, int dy) {
  SDL_Surface* frame = CurrentFrameSurface();
  if (!frame) return;
  SDL_Rect destination = {rectCoordinate(x + dx), rectCoordinate(y + dy),
                          static_cast<Uint16>(width), static_cast<Uint16>(height)};
  SDL_UpperBlit(frame, nullptr, target, &destination);
}

// Half-open: the left and top edges belong to the rectangle, the right and bottom do not.
int BOB::HitTest(int px, int py) {
  long long left = x, top = y, right = left + width, bottom = top + height;
  if (hitBoxX >= 0) {
    left = x + hitBoxX;
    top = y + hitBoxY;
    right = left + hitBoxWidth;
    bottom = top + hitBoxHeight;
  }
  return (px >= left && px < right && py >= top && py < bottom) ? 1 : 0;
}
