// Text on screen, drawn from font pictures with eight fixed-size cells a row from code 32.
#pragma once
#include <SDL/SDL.h>

#include "assets/bitmapfont.h"

// Draws text with its first cell's top-left at (x, y); neighbouring cells stand
// glyphWidth + spacing apart. Returns the number of characters.
int drawText(SDL_Surface* target, int x, int y, const char* text, const BitmapFont* font,
             Sint32 spacing);
