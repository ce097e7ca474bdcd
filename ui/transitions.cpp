#include "ui/transitions.h"

#include "assets/scene.h"
#include "shell/display.h"
#include "shell/platform.h"
#include "shell/startup.h"

namespace {

const int tileColumns = 10, tileRows = 10;
const int tileWidth = 64, tileHeight = 48;
const Uint32 tileMs = 20;

// Takes one event off the queue; true when Space asks to skip the rest of the reveal.
bool skipRequested() {
  SDL_Event event;
  if (!platformPollEvent(&event)) return false;
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE) return true;
  if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_HOME) iconifyWindow();
  return false;
}

}  // namespace

void revealScreen(SDL_Surface* surface) {
  for (int pass = 0; pass < 2; pass++) {
    for (int row = 0; row < tileRows; row++) {
      for (int column = 0; column < tileColumns; column++) {
        if ((row + column + pass) % 2 == 0) continue;
        Uint32 started = platformTicks();
        SDL_UpdateRect(surface, column * tileWidth, row * tileHeight, tileWidth, tileHeight);
        if (skipRequested()) {
          SDL_UpdateRect(surface, 0, 0, 0, 0);
          return;
        }
        Uint32 spent = platformTicks() - started;
        if (spent < tileMs) platformDelay(tileMs - spent);
      }
    }
  }
}

void showEndScreen() {
  SDL_BlitSurface(abspann, nullptr, screen, nullptr);
  revealScreen(screen);
  SDL_Event event;
  while (platformWaitEvent(&event)) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_QUIT) break;
  }
  SDL_FillRect(screen, nullptr, 0);
  revealScreen(screen);
  Mix_CloseAudio();
}
