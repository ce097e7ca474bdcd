// The display: the game draws its 640x480 picture into `screen`, and every picture it presents
// is shown scaled on the output, a window of a whole multiple of the picture or the whole
// screen. The game never sees the output: pointer positions come back in picture pixels.
// Services every interactive screen offers: full screen (F12), the window's scale, iconify
// (Home), screenshot (Print).
#pragma once
#include <SDL/SDL.h>

#include "platform/settings.h"

// What became of the output when it was asked to change. When no video mode at all can be set
// the output is lost, and the caller ends the program with "Couldn't set video mode".
enum class DisplayChange { changed, unchanged, lost };

// Creates `screen` and opens the output as the settings ask (full screen or a window of their
// scale, at most what fits the desktop); false when no video mode can be set.
bool openDisplay(const Settings& settings);
// Shows the finished picture on the output.
void presentPicture(SDL_Surface* picture);
// Shows one rectangle of the picture only; the rest of the output stays as it was.
void presentPictureArea(SDL_Surface* picture, int x, int y, int width, int height);

// Switches between window and full screen; the window comes back at the scale it had. When
// the other mode is refused the output stays as it was.
DisplayChange toggleFullScreen();
bool displayIsFullScreen();
// Makes the window one step (+1 or -1) larger or smaller, within 1 and what fits the desktop;
// unchanged in full screen and at a bound.
DisplayChange stepWindowScale(int step);
int windowScaleNow();

// Turns a pointer event's position on the output into the picture pixel under it (a position
// on the black around the picture counts as the nearest edge of the picture).
void mapPointerToPicture(SDL_Event* event);
// Puts the pointer over a picture pixel.
void warpPointerToPicture(int x, int y);

// Mutes every channel and minimises the window.
void iconifyWindow();
// The mute of iconifyWindow alone: sound stays off until F11.
void muteForIconify();
// Writes the current picture (640x480) to "screenshot.bmp", replacing any earlier one.
void saveScreenshot();
