// A font as the scene set-up builds it: one sheet of fixed-size cells, eight a row from code 32.
#pragma once
#include <SDL/SDL.h>

struct BitmapFont {
  Sint32 glyphWidth;
  Sint32 glyphHeight;
  SDL_Surface* sheet;
};
