// The output in the page: always the 640x480 canvas, which the page scales itself (by whole
// multiples, sharp) to fit the page or, in the browser's full screen, the whole screen. There is
// no desktop to measure and no window to place; a saved screenshot is offered as a download.
#include <emscripten.h>

#include "platform/displaymode.h"
#include "state/gamenumbers.h"

namespace {

// page.js provides the page's side; a program under node has no page, and these do nothing there.
EM_JS(void, pageSetFullScreen, (int on), {
  if (Module.setFullScreen) Module.setFullScreen(!!on);
});

// The browser's full screen as the page sees it (asked for or shown), or what the game asked for
// where there is no page.
EM_JS(int, pageFullScreenShown, (int asked), {
  return Module.fullScreenShown ? (Module.fullScreenShown() ? 1 : 0) : asked;
});

EM_JS(void, pageOfferDownload, (const char* name), {
  if (Module.offerDownload) Module.offerDownload(UTF8ToString(name));
});

EM_JS(void, pageShowNameEntry, (int open), {
  if (Module.showNameEntry) Module.showNameEntry(!!open);
});

SDL_Surface* openCanvas(Uint32 flags) {
  return SDL_SetVideoMode(screenWidth, screenHeight, screenDepth, SDL_HWPALETTE | flags);
}

}  // namespace

void prepareVideoLibrary() {}

void noteDesktopSize() {}

// The canvas keeps the picture's size; the page does the enlarging.
int fittingWindowScale() { return 1; }

SDL_Surface* openWindowOutput(int) {
  pageSetFullScreen(0);
  return openCanvas(0);
}

SDL_Surface* openFullScreenOutput() {
  pageSetFullScreen(1);
  return openCanvas(SDL_FULLSCREEN);
}

bool fullScreenShown(bool asked) { return pageFullScreenShown(asked ? 1 : 0) != 0; }

void offerSavedFile(const char* name) { pageOfferDownload(name); }

void showNameEntry(bool open) { pageShowNameEntry(open); }
