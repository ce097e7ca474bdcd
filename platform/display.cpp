#include "platform/display.h"

#include <SDL/SDL_mixer.h>

#include <algorithm>

#include "platform/displaymode.h"
#include "platform/errorbox.h"
#include "platform/platform.h"
#include "platform/scaler.h"
#include "platform/window.h"

namespace {

const char screenshotFile[] = "screenshot.bmp";

SDL_Surface* picture = nullptr;  // what `screen` points to once the display is open
SDL_Surface* output = nullptr;  // the window or the full screen, from the video mode
PicturePlace place;             // where the picture lies on it
int windowScale = 1;            // the window's scale, kept while in full screen
bool fullScreen = false;
bool fillScreen = false;        // full screen as large as it goes rather than a whole multiple

[[noreturn]] void failVideoMode() {
  reportError("Couldn't set video mode: %s\n", SDL_GetError());
  platformExit(1);
}

void drawPart(SDL_Surface* shown, const SDL_Rect& area) {
  if (SDL_MUSTLOCK(output)) SDL_LockSurface(output);
  scalePictureArea(shown, output, place, area);
  if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
}

SDL_Rect wholePicture() { return {0, 0, static_cast<Uint16>(screenWidth), static_cast<Uint16>(screenHeight)}; }

// The new output starts black: only the picture's place is drawn on from now on.
void useOutput(SDL_Surface* next) {
  output = next;
  if (fullScreen) {
    place = fillScreen ? placeFilling(output->w, output->h)
                       : placeAtScale(output->w, output->h, largestWholeScale(output->w, output->h));
  } else {
    place = placeAtScale(output->w, output->h, windowScale);
  }
  SDL_FillRect(output, nullptr, SDL_MapRGB(output->format, 0, 0, 0));
  drawPart(screen, wholePicture());
  SDL_Flip(output);
}

SDL_Surface* openOutput() { return fullScreen ? openFullScreenOutput() : openWindowOutput(windowScale); }

// The game's picture keeps the output's pixel format, which loaded pictures are converted to.
SDL_Surface* createPicture(const SDL_PixelFormat* format) {
  SDL_Surface* created = SDL_CreateRGBSurface(SDL_SWSURFACE, screenWidth, screenHeight, screenDepth,
                                              format->Rmask, format->Gmask, format->Bmask, 0);
  if (!created) failVideoMode();
  SDL_FillRect(created, nullptr, 0);
  return created;
}

void showPart(SDL_Surface* shown, const SDL_Rect& area) {
  if (!output || !shown) return;
  drawPart(shown, area);
  SDL_Rect outputArea = outputAreaOf(place, area);
  SDL_UpdateRect(output, outputArea.x, outputArea.y, outputArea.w, outputArea.h);
}

void mapPosition(Uint16* x, Uint16* y) {
  int pictureX, pictureY;
  outputToPicture(place, *x, *y, &pictureX, &pictureY);
  *x = static_cast<Uint16>(pictureX);
  *y = static_cast<Uint16>(pictureY);
}

// A motion's step too, as the difference of where it ends and where it started in the picture.
void mapMotion(SDL_MouseMotionEvent* motion) {
  int startX, startY;
  outputToPicture(place, motion->x - motion->xrel, motion->y - motion->yrel, &startX, &startY);
  mapPosition(&motion->x, &motion->y);
  motion->xrel = static_cast<Sint16>(motion->x - startX);
  motion->yrel = static_cast<Sint16>(motion->y - startY);
}

}  // namespace

void openDisplay(const Settings& settings) {
  noteDesktopSize();
  int fitting = fittingWindowScale();
  windowScale = settings.windowScale == chosenByDesktop ? fitting : std::min(settings.windowScale, fitting);
  fullScreen = settings.fullScreen;
  fillScreen = settings.fill;
  SDL_Surface* first = openOutput();
  // Always a window to fall back on when full screen is refused.
  if (!first && fullScreen) {
    fullScreen = false;
    first = openOutput();
  }
  if (!first) failVideoMode();
  // One picture for the whole run: every mode has the same 16-bit format.
  if (!picture) picture = createPicture(first->format);
  screen = picture;
  useOutput(first);
}

void presentPicture(SDL_Surface* shown) { showPart(shown, wholePicture()); }

void presentPictureArea(SDL_Surface* shown, int x, int y, int width, int height) {
  SDL_Rect area = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                   static_cast<Uint16>(height)};
  showPart(shown, area);
}

// SDL_SetVideoMode releases the old output itself. When the other mode is refused the game
// stays in the one it had; only when that is gone too there is nothing to go on with.
void toggleFullScreen() {
  fullScreen = !fullScreen;
  SDL_Surface* next = openOutput();
  if (!next) {
    fullScreen = !fullScreen;
    next = openOutput();
  }
  if (!next) failVideoMode();
  useOutput(next);
}

bool displayIsFullScreen() { return fullScreen; }

int stepWindowScale(int step) {
  int next = std::clamp(windowScale + step, 1, fittingWindowScale());
  if (fullScreen || next == windowScale) return 0;
  int before = windowScale;
  windowScale = next;
  SDL_Surface* resized = openOutput();
  if (!resized) {
    windowScale = before;
    resized = openOutput();
  }
  if (!resized) failVideoMode();
  useOutput(resized);
  return windowScale == before ? 0 : windowScale;
}

void mapPointerToPicture(SDL_Event* event) {
  if (!output) return;
  if (event->type == SDL_MOUSEMOTION) mapMotion(&event->motion);
  if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP) {
    mapPosition(&event->button.x, &event->button.y);
  }
}

void warpPointerToPicture(int x, int y) {
  int outputX = x, outputY = y;
  if (output) pictureToOutput(place, x, y, &outputX, &outputY);
  SDL_WarpMouse(static_cast<Uint16>(outputX), static_cast<Uint16>(outputY));
}

void iconifyWindow() {
  muteForIconify();
  SDL_WM_IconifyWindow();
}

void muteForIconify() {
  if (soundOn) Mix_Volume(-1, 0);
  soundOn = 0;
}

void saveScreenshot() {
  SDL_RWops* file = SDL_RWFromFile(screenshotFile, "wb");
  if (file) SDL_SaveBMP_RW(screen, file, 1);
}
