/*
 * Shows an already drawn picture as a checkerboard of tiles, and runs the closing sequence: reveal
 * the end picture, wait for a key, click or close request, reveal black, close the mixer.
 */
#include "ui/transitions.h"

#include "assets/scene.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "ui/windowkeys.h"

namespace {

// Takes one event off the queue; true when Space asks to skip the rest of the reveal.
bool skipRequested() {
  SDL_Event event;
  if (!platformPollEvent(&event)) return false;
  if (handleWindowKey(event, WindowScreen::reveal) != WindowKeyResult::other) return false;
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE;
}

}  // namespace

void revealScreen(SDL_Surface* surface) {
  for (int pass = 0; pass < 2; pass++) {
    for (int row = 0; row < revealTileRows; row++) {
      for (int column = 0; column < revealTileColumns; column++) {
        // Pass 0 shows the tiles whose row plus column is odd, pass 1 the even ones, so tile (0,0)
        // comes in the second pass.
        if ((row + column + pass) % 2 == 0) continue;
        Uint32 started = platformTicks();
        presentPictureArea(surface, column * revealTileWidth, row * revealTileHeight, revealTileWidth,
                           revealTileHeight);
        if (skipRequested()) {
          presentPicture(surface);
          return;
        }
        // Only what is left of each tile's 20 ms is waited, so slow presenting does not stretch
        // the reveal.
        Uint32 spent = platformTicks() - started;
        if (spent < revealTileMs) platformDelay(revealTileMs - spent);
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
