#include "platform/displaymode.h"

#include <cstdlib>

#include "platform/scaler.h"
#include "platform/windowplace.h"
#include "state/gamenumbers.h"

namespace {

// What a window must leave of the desktop for its title bar and the desktop's panels.
const int windowRoomWidth = 40;
const int windowRoomHeight = 100;

int desktopWidth = 0, desktopHeight = 0;  // 0: unknown (an old SDL, or no real display)

SDL_Surface* setMode(int width, int height, Uint32 flags) {
  return SDL_SetVideoMode(width, height, screenDepth, SDL_HWPALETTE | flags);
}

}  // namespace

// sdl12-compat scales a window or full screen it was asked to scale with the method named here,
// smoothing by default. The game asks only for sizes it fills itself, but a player's
// SDL12COMPAT_WINDOW_SCALING would have it scale once more: then at least sharply.
void prepareVideoLibrary() { setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 1); }

// Before the first video mode SDL_GetVideoInfo tells the desktop's mode (SDL 1.2.10 and later,
// and sdl12-compat); afterwards it tells the game's own mode, so only the first answer counts.
void noteDesktopSize() {
  if (desktopWidth > 0) return;
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (!info) return;
  desktopWidth = info->current_w;
  desktopHeight = info->current_h;
}

int fittingWindowScale() {
  if (desktopWidth <= 0 || desktopHeight <= 0) return 1;
  int roomWidth = desktopWidth - windowRoomWidth, roomHeight = desktopHeight - windowRoomHeight;
  if (roomWidth < screenWidth || roomHeight < screenHeight) return 1;
  return largestWholeScale(roomWidth, roomHeight);
}

SDL_Surface* openWindowOutput(int scale) {
  SDL_Surface* window = setMode(screenWidth * scale, screenHeight * scale, 0);
  if (window) bringWindowBack();
  return window;
}

// Full screen at the desktop's own size, so that the monitor keeps its mode; a desktop smaller
// than the picture (or of unknown size) gets the picture's size.
SDL_Surface* openFullScreenOutput() {
  if (desktopWidth < screenWidth || desktopHeight < screenHeight) {
    return setMode(screenWidth, screenHeight, SDL_FULLSCREEN);
  }
  keepWindowPlace();
  SDL_Surface* full = setMode(desktopWidth, desktopHeight, SDL_FULLSCREEN);
  if (full) moveFullScreenToCorner();
  return full;
}

bool fullScreenShown(bool asked) { return asked; }

void offerSavedFile(const char*) {}

void showNameEntry(bool) {}
