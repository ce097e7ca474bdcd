// What the platform start-up brings up for the whole run: the window, the sound flags,
// the built-in logo and icon, and the two mouse cursors.
#pragma once
#include <SDL/SDL.h>

#include "state/gamenumbers.h"

extern SDL_Surface* screen;        // the game's 640x480x16 picture, one surface for the whole run;
                                   // presenting it shows it scaled on the window or the full screen
extern int soundOn;                // sound effects currently audible
extern int audioPresent;           // a usable audio device was found at start-up
extern SDL_Surface* logoSurface;   // built-in 100x30 logo, keyed, shown on the building's wall
extern SDL_Surface* iconSurface;   // built-in 32x32 window icon
extern SDL_Cursor* cursorCrosshair;
extern SDL_Cursor* cursorSwatter;
extern int logoVisible;            // the secret key chord is held: draw the logo this frame
