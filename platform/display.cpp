#include "platform/display.h"

#include <SDL/SDL_mixer.h>

#include <algorithm>

#include "platform/cursors.h"
#include "platform/displaymode.h"
#include "platform/scaler.h"
#include "platform/window.h"

namespace {

const char screenshotFile[] = "screenshot.bmp";

SDL_Surface* picture = nullptr;  // what `screen` points to once the display is open
SDL_Surface* output = nullptr;  // the window or the full screen, from the video mode
PicturePlace place;             // where the picture lies on it
int windowScale = 1;            // the window's scale, kept while in full screen
int scaleBeforeStep = 1;        // to go back to when the next window size is refused
bool fullScreen = false;
bool fillScreen = false;        // full screen as large as it goes rather than a whole multiple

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
  scaleCursors(std::max(1, place.width / screenWidth));
}

SDL_Surface* openOutput() { return fullScreen ? openFullScreenOutput() : openWindowOutput(windowScale); }

// The game's picture keeps the output's pixel format, which loaded pictures are converted to.
SDL_Surface* createPicture(const SDL_PixelFormat* format) {
  SDL_Surface* created = SDL_CreateRGBSurface(SDL_SWSURFACE, screenWidth, screenHeight, screenDepth,
                                              format->Rmask, format->Gmask, format->Bmask, 0);
  if (created) SDL_FillRect(created, nullptr, 0);
  return created;
}

// The output after a change was asked for: the new one, or else the old mode set once more.
DisplayChange settle(SDL_Surface* next, void (*undo)()) {
  DisplayChange change = DisplayChange::changed;
  if (!next) {
    undo();
    next = openOutput();
    change = DisplayChange::unchanged;
  }
  if (!next) return DisplayChange::lost;
  useOutput(next);
  return change;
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

bool openDisplay(const Settings& settings) {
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
  if (!first) return false;
  // One picture for the whole run: every mode has the same 16-bit format.
  if (!picture) picture = createPicture(first->format);
  if (!picture) return false;
  screen = picture;
  useOutput(first);
  return true;
}

void presentPicture(SDL_Surface* shown) { showPart(shown, wholePicture()); }

void presentPictureArea(SDL_Surface* shown, int x, int y, int width, int height) {
  SDL_Rect area = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                   static_cast<Uint16>(height)};
  showPart(shown, area);
}

// SDL_SetVideoMode releases the old output itself. When the other mode is refused the game
// stays in the one it had. The switch goes from what is shown, which a browser may have changed.
DisplayChange toggleFullScreen() {
  fullScreen = !fullScreenShown(fullScreen);
  return settle(openOutput(), [] { fullScreen = !fullScreen; });
}

bool displayIsFullScreen() { return fullScreen; }

DisplayChange stepWindowScale(int step) {
  int next = std::clamp(windowScale + step, 1, fittingWindowScale());
  if (fullScreen || next == windowScale) return DisplayChange::unchanged;
  scaleBeforeStep = windowScale;
  windowScale = next;
  return settle(openOutput(), [] { windowScale = scaleBeforeStep; });
}

int windowScaleNow() { return windowScale; }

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
  if (file && SDL_SaveBMP_RW(screen, file, 1) == 0) offerSavedFile(screenshotFile);
}
