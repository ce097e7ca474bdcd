// The checkerboard reveal and the end screen.
#pragma once
#include <SDL/SDL.h>

// The reveal uncovers the screen in 10x10 tiles of 64x48 pixels, one tile every 20 ms.
const int revealTileColumns = 10, revealTileRows = 10;
const int revealTileWidth = 64, revealTileHeight = 48;
const Uint32 revealTileMs = 20;
const Uint32 revealMs = revealTileColumns * revealTileRows * revealTileMs;

// Shows the picture already drawn into surface tile by tile (about 2 s; Space skips).
void revealScreen(SDL_Surface* surface);
// The closing picture until a key, a click or a close request; then black; closes the mixer.
void showEndScreen();
