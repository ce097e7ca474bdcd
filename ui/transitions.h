// The checkerboard reveal and the end screen.
#pragma once
#include <SDL/SDL.h>

// Shows the picture already drawn into surface tile by tile (about 2 s; Space skips).
void revealScreen(SDL_Surface* surface);
// The closing picture until a key, a click or a close request; then black; closes the mixer.
void showEndScreen();
