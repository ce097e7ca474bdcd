/*
 * Makes small 8-bit and 32-bit software surfaces for tests and reads or writes single pixels by
 * copying BytesPerPixel bytes at the pixel's address. It also turns a surface into BMP file bytes
 * in memory.
 */
#include "support/testsurfaces.h"

#include <cstring>

SDL_Surface* makePalettedSurface(int width, int height, const std::vector<PaletteColour>& colours) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
  SDL_Color palette[256];
  for (int i = 0; i < 256; i++) {
    palette[i].r = static_cast<Uint8>(i);
    palette[i].g = static_cast<Uint8>(255 - i);
    palette[i].b = static_cast<Uint8>(i / 2);
    palette[i].unused = 0;
  }
  // The given colours are applied after the default ramp, so they win; each index must be 0 to
  // 255.
  for (const PaletteColour& colour : colours) {
    palette[colour.index].r = colour.r;
    palette[colour.index].g = colour.g;
    palette[colour.index].b = colour.b;
  }
  SDL_SetColors(surface, palette, 0, 256);
  SDL_FillRect(surface, nullptr, 0);
  return surface;
}

SDL_Surface* makeTrueColourSurface(int width, int height, Uint32 fill) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000,
                                              0x0000FF00, 0x000000FF, 0);
  SDL_FillRect(surface, nullptr, fill);
  return surface;
}

namespace {

Uint8* pixelAddress(SDL_Surface* surface, int x, int y) {
  return static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
         x * surface->format->BytesPerPixel;
}

}  // namespace

Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 value = 0;
  // Only BytesPerPixel bytes are copied into value, so a 32-bit surface's stored pixel comes back
  // whole.
  std::memcpy(&value, pixelAddress(surface, x, y), surface->format->BytesPerPixel);
  return value;
}

void setPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
  std::memcpy(pixelAddress(surface, x, y), &value, surface->format->BytesPerPixel);
}

std::vector<unsigned char> bmpBytes(SDL_Surface* surface) {
  // The 2048 bytes cover the headers and a full palette, and each row is counted at up to 4 bytes
  // per pixel plus 4 for padding. The buffer is then cut to what was written.
  std::vector<unsigned char> buffer(2048 + surface->h * (surface->w * 4 + 4));
  SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  SDL_SaveBMP_RW(surface, stream, 0);
  buffer.resize(SDL_RWtell(stream));
  SDL_RWclose(stream);
  return buffer;
}
