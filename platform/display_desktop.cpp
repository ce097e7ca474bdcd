#include "platform/display.h"

#include <SDL/SDL_mixer.h>

#include "platform/errorbox.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace {

const char screenshotFile[] = "screenshot.bmp";

SDL_Surface* setDisplayMode(Uint32 fullScreenFlag) {
  return SDL_SetVideoMode(screenWidth, screenHeight, screenDepth, SDL_HWPALETTE | fullScreenFlag);
}

}  // namespace

// SDL_SetVideoMode releases the old display surface itself. When the other mode is refused
// the game stays in the one it had; only when that is gone too there is no screen to go on with.
void toggleFullScreen(SDL_Surface** screenRef) {
  Uint32 wasFullScreen = (*screenRef)->flags & SDL_FULLSCREEN;
  SDL_Surface* next = setDisplayMode(wasFullScreen ? 0 : SDL_FULLSCREEN);
  if (!next) next = setDisplayMode(wasFullScreen);
  if (!next) {
    reportError("Couldn't set video mode: %s\n", SDL_GetError());
    platformExit(1);
  }
  *screenRef = next;
}

void iconifyWindow() {
  if (soundOn) Mix_Volume(-1, 0);
  soundOn = 0;
  SDL_WM_IconifyWindow();
}

void saveScreenshot() {
  SDL_RWops* file = SDL_RWFromFile(screenshotFile, "wb");
  if (file) SDL_SaveBMP_RW(screen, file, 1);
}
