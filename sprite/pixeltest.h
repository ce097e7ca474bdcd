// Pixel-exact hits: whether a point of a frame shows something or only its transparent colour.
#pragma once
#include <SDL/SDL.h>

// False outside the frame and on its colour key; a frame without a key is solid everywhere.
bool framePixelIsSolid(SDL_Surface* frame, int px, int py);
