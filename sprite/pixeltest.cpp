/*
 * Reads one pixel of a frame and decides whether it differs from the frame's colour key. The
 * surface is locked around the read when SDL requires it, and a failed lock counts as not solid.
 */
#include "sprite/pixeltest.h"

namespace {

Uint32 readPixel(const SDL_Surface* frame, int px, int py) {
  const Uint8* p = static_cast<const Uint8*>(frame->pixels) + py * frame->pitch +
                   px * frame->format->BytesPerPixel;
  switch (frame->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3:
      // Three-byte pixels are assembled by hand in the platform's byte order.
      if (SDL_BYTEORDER == SDL_BIG_ENDIAN) return (p[0] << 16) | (p[1] << 8) | p[2];
      return p[0] | (p[1] << 8) | (p[2] << 16);
    default: return *reinterpret_cast<const Uint32*>(p);
  }
}

}  // namespace

bool framePixelIsSolid(SDL_Surface* frame, int px, int py) {
  if (!frame || px < 0 || py < 0 || px >= frame->w || py >= frame->h) return false;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) < 0) return false;
  Uint32 pixel = readPixel(frame, px, py);
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
  return !(frame->flags & SDL_SRCCOLORKEY) || pixel != frame->format->colorkey;
}
