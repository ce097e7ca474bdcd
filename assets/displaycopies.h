// Pictures that never change after set-up, kept a second time in the screen's own pixel format
// with a run-length encoded colour key, so that drawing a frame does not convert every pixel.
// The 8-bit originals stay as they are for the pixel tests.
#pragma once
#include <SDL/SDL.h>

// The copy of picture in the format of screen; the picture itself when no exact copy can be made.
SDL_Surface* displayCopy(SDL_Surface* picture);
void releaseDisplayCopies();
