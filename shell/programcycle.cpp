// Stand-in for the program cycle until the intro, title menu, game and results are in:
// it loads the high scores, opens the archive and keeps an empty window with the display
// services alive.
#include <SDL/SDL.h>

#include "assets/archive.h"
#include "shell/display.h"
#include "shell/errorbox.h"
#include "shell/game.h"
#include "shell/platform.h"
#include "shell/startup.h"
#include "ui/highscores.h"

namespace {

const char archiveDirectory[] = "./";
const char archiveName[] = "zandor.dat";

void showEmptyScreen() {
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_Rect logoPlace = {16, 16, 0, 0};
  SDL_BlitSurface(logoSurface, nullptr, screen, &logoPlace);
  platformPresent(screen);
}

// Keys act on release, like everywhere in the game.
void handleKeyRelease(SDLKey key) {
  switch (key) {
    case SDLK_F12:
      toggleFullScreen(&screen);
      break;
    case SDLK_HOME:
      iconifyWindow();
      break;
    case SDLK_PRINT:
      saveScreenshot();
      break;
    case SDLK_ESCAPE:
      platformExit(0);
    default:
      break;
  }
}

}  // namespace

void runProgramCycle(int) {
  loadHighScores();
  if (OpenArchive(archiveDirectory, archiveName) != 0) {
    reportError("Couldn't open '%s'!\n", "./zandor.dat");
    platformExit(1);
  }
  SDL_SetCursor(cursorSwatter);
  for (;;) {
    showEmptyScreen();
    SDL_Event event;
    if (!platformWaitEvent(&event)) platformExit(1);
    if (event.type == SDL_QUIT) platformExit(0);
    if (event.type == SDL_KEYUP) handleKeyRelease(event.key.keysym.sym);
  }
}
