// The output the picture is shown on, as the desktop allows it: a window of a whole multiple of
// the picture, or the whole screen at the desktop's own resolution (never a mode switch). The
// desktop build finds its sizes through SDL (display_desktop.cpp); another build supplies its own.
#pragma once
#include <SDL/SDL.h>

// Settles how the video library scales (never smoothed); before the first SDL_Init.
void prepareVideoLibrary();
// Notes the desktop's size; after SDL_Init(SDL_INIT_VIDEO), before the first video mode.
void noteDesktopSize();
// The largest whole multiple of the picture whose window fits the desktop with room for the
// window's title bar and the desktop's panels; 1 when nothing larger fits or the size is unknown.
int fittingWindowScale();
// A window of the picture times scale, or the whole screen; null when refused.
SDL_Surface* openWindowOutput(int scale);
SDL_Surface* openFullScreenOutput();
// Whether the whole screen shows the picture now, given what the game last asked for. Only the
// game switches the desktop's output; a browser also leaves its full screen by itself (Escape)
// or refuses it, and the game follows it.
bool fullScreenShown(bool asked);
// A file the player asked for has been written (the screenshot): the desktop leaves it in the
// game's folder, a page offers it as a download.
void offerSavedFile(const char* name);
// The title menu takes the player's name from now on (true) or no longer (false). A desktop's
// keyboard needs nothing; a page on a touch screen offers a field that opens the phone's keyboard.
void showNameEntry(bool open);
