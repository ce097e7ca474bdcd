// Small surfaces and BMP files made by the tests themselves.
#pragma once
#include <SDL/SDL.h>

#include <vector>

// An 8-bit surface whose palette entry i is (i, 255 - i, i / 2), except for the colours given.
struct PaletteColour {
  int index;
  Uint8 r, g, b;
};
SDL_Surface* makePalettedSurface(int width, int height,
                                 const std::vector<PaletteColour>& colours = {});
// A 32-bit surface (0x00RRGGBB) filled with one value.
SDL_Surface* makeTrueColourSurface(int width, int height, Uint32 fill = 0);

Uint32 pixelAt(SDL_Surface* surface, int x, int y);
void setPixel(SDL_Surface* surface, int x, int y, Uint32 value);

// The surface as a BMP file in memory.
std::vector<unsigned char> bmpBytes(SDL_Surface* surface);
