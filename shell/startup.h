// The platform start-up: window, sound, the built-in logo, icon and cursors, then the program cycle.
#pragma once
#include <SDL/SDL.h>

#include "shell/options.h"
#include "platform/window.h"

// An 8-bit surface from built-in palette (768 bytes) and pixel rows (width bytes each).
SDL_Surface* makeIndexedSurface(int width, int height, const Uint8* palette, const Uint8* pixels);

// The whole platform start-up; hands over to the program cycle (or, with --replay, to the
// replay) and never returns.
[[noreturn]] void startGame(const ProgramOptions& options = ProgramOptions());
