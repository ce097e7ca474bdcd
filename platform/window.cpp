/*
 * Defines the run-wide globals declared in window.h, each starting null or zero.
 */
#include "platform/window.h"

SDL_Surface* screen = nullptr;
int soundOn = 0;
int audioPresent = 0;
SDL_Surface* logoSurface = nullptr;
SDL_Surface* iconSurface = nullptr;
SDL_Cursor* cursorCrosshair = nullptr;
SDL_Cursor* cursorSwatter = nullptr;
int logoVisible = 0;
