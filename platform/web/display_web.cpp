// The display services in the page: full screen is the browser's (the page scales the picture),
// there is no window to minimise, and a screenshot is offered as a download.
#include <emscripten.h>

#include "platform/display.h"
#include "platform/window.h"

namespace {

const char screenshotFile[] = "screenshot.bmp";

// page.js provides the page's side; a program under node has no page, and these do nothing there.
EM_JS(void, pageToggleFullScreen, (), {
  if (Module.toggleFullScreen) Module.toggleFullScreen();
});

EM_JS(void, pageOfferDownload, (const char* name), {
  if (Module.offerDownload) Module.offerDownload(UTF8ToString(name));
});

}  // namespace

// The game's screen stays as it is: the browser's full screen shows the same canvas larger.
void toggleFullScreen(SDL_Surface**) { pageToggleFullScreen(); }

// A page cannot be minimised, and the game's sound stays as the player set it with F11.
void iconifyWindow() {}

void saveScreenshot() {
  SDL_RWops* file = SDL_RWFromFile(screenshotFile, "wb");
  if (file && SDL_SaveBMP_RW(screen, file, 1) == 0) pageOfferDownload(screenshotFile);
}
