// Services every interactive screen offers: full screen (F12), iconify (Home), screenshot (Print).
#pragma once
#include <SDL/SDL.h>

// Switches between window and full screen by setting a new video mode into *screenRef.
void toggleFullScreen(SDL_Surface** screenRef);
// Mutes every channel and minimises the window.
void iconifyWindow();
// Writes the current screen to "screenshot.bmp", replacing any earlier one.
void saveScreenshot();
