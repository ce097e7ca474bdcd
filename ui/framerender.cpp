/*
 * Draws one frame of the game onto screen. drawFrame optionally advances the actors, draws the
 * scene, deletes finished actors, and draws the HUD only when it advanced. drawScene walks the
 * layers from back to front with a single index into drawList. For each layer it draws actors with
 * inFront zero, then that layer's scenery, then the layer's other actors. This walk relies on
 * drawList being ordered by layer, with the inFront-zero actors first within a layer. Scenery and
 * sprite frames are drawn from their copies in the screen's format. Pictures with no transparency
 * and matching masks are copied row by row with memcpy instead of SDL's blit.
 */
#include "ui/framerender.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "assets/displaycopies.h"
#include "assets/scene.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "ui/bitmaptext.h"
#include "ui/numbertext.h"
#include "ui/soundplan.h"
#include "ui/worldsteps.h"

namespace {

// How far below layerCount each layer's offset divisor lies: the sky moves slowest.
const int divisorBelowLayerCount[] = {3, 4, 5, 5, 7, 7, 7, 7, 8};

const int logoX = 403, logoY = 137;

const int sunX = 200;
const float noon = 360;
// The sun's row grows with the square of the minutes from noon, scaled by 1/425.
const long double sunCurve = 1.0L / 425.0L;
const int sunTop = 30;

// The game clock counts minutes from 07:00, which is 420 minutes after midnight.
const int minutesBefore7 = 420;

BOB* actorAt(int index) { return static_cast<BOB*>(drawList->Get(index)); }

// A picture with nothing transparent, already in the screen's format, is copied row by row:
// SDL's own copying blit is several times slower than the C library's memcpy.
bool copiesAsRows(const SDL_Surface* picture) {
  const SDL_PixelFormat& from = *picture->format;
  const SDL_PixelFormat& to = *screen->format;
  // Row copying needs the same pixel size and colour masks as the screen, no key, alpha or RLE,
  // more than one byte per pixel, and no locking of the picture.
  return !(picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) && from.BytesPerPixel > 1 &&
         from.BytesPerPixel == to.BytesPerPixel && from.Rmask == to.Rmask && from.Gmask == to.Gmask &&
         from.Bmask == to.Bmask && !SDL_MUSTLOCK(picture);
}

// Clips like SDL_UpperBlit: the source to the picture, the target to the screen's clip rectangle.
void copyRows(SDL_Surface* picture, int sx, int sy, int w, int h, int x, int y) {
  // Negative source coordinates shrink the copy and push the target right or down. For example,
  // sx=-3, w=10, x=5 becomes sx=0, w=7, x=8.
  if (sx < 0) { w += sx; x -= sx; sx = 0; }
  if (sy < 0) { h += sy; y -= sy; sy = 0; }
  w = std::min(w, picture->w - sx);
  h = std::min(h, picture->h - sy);
  const SDL_Rect& clip = screen->clip_rect;
  if (x < clip.x) { w -= clip.x - x; sx += clip.x - x; x = clip.x; }
  if (y < clip.y) { h -= clip.y - y; sy += clip.y - y; y = clip.y; }
  w = std::min(w, clip.x + clip.w - x);
  h = std::min(h, clip.y + clip.h - y);
  if (w <= 0 || h <= 0) return;
  // A screen that cannot be locked gets no pixels.
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0) return;
  int bytes = picture->format->BytesPerPixel;
  for (int row = 0; row < h; row++) {
    const Uint8* from = static_cast<const Uint8*>(picture->pixels) + (sy + row) * picture->pitch + sx * bytes;
    Uint8* to = static_cast<Uint8*>(screen->pixels) + (y + row) * screen->pitch + x * bytes;
    std::memcpy(to, from, static_cast<size_t>(w) * bytes);
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
}

void blitPart(SDL_Surface* picture, int sx, int sy, int w, int h, int x, int y) {
  // Empty or negative sizes return here, before the Uint16 cast could turn them into large ones.
  if (!picture || w <= 0 || h <= 0) return;
  if (copiesAsRows(picture)) {
    copyRows(picture, sx, sy, w, h, x, y);
    return;
  }
  SDL_Rect source = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
  SDL_Rect target = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_UpperBlit(picture, &source, screen, &target);
}

// Scenery that never changes after set-up is drawn from its copy in the screen's format.
void blitScenery(SDL_Surface* picture, int x, int y) { drawPicture(displayCopy(picture), x, y); }

// What BOB::Draw shows, taken from the frame's copy in the screen's format: the frames never
// change after set-up, and converting every sprite pixel in every frame is the game's main cost.
void drawActor(BOB* actor, int offset) { blitScenery(actor->CurrentFrameSurface(), actor->x - offset, actor->y); }

// The picture repeats side by side from the column the offset reaches.
void tileLayer(const Layer& layer, int offset) {
  SDL_Surface* picture = displayCopy(layer.picture);
  if (!picture || layer.width <= 0) return;
  // C++ remainder keeps the offset's sign, so negative offsets are wrapped into [0, width). For
  // example, width 1000 and offset -250 give sx = 750.
  int sx = offset % layer.width;
  if (sx < 0) sx += layer.width;
  // The first piece runs to the picture's right edge unless that is beyond the screen. With width
  // 1000, sx 750 and a 640-wide screen, it is 250 wide, and the loop then adds 390 from the
  // picture's column 0.
  int firstWidth = sx < layer.width - screenWidth ? screenWidth : layer.width - sx;
  blitPart(picture, sx, 0, firstWidth, layer.height, 0, layer.y);
  for (int column = firstWidth; column < screenWidth;) {
    int width = std::min(layer.width, screenWidth - column);
    blitPart(picture, 0, 0, width, layer.height, column, layer.y);
    column += width;
  }
}

int sunRow(float clock) {
  float fromNoon = clock - noon;
  float squared = fromNoon * fromNoon;
  // At clock 330, fromNoon is -30, squared is 900, 900/425 = 2.1 rounds to 2, and the row is 2 -
  // 30 = -28. At clock 0 the row is 305 - 30 = 275. Negative rows are clipped at the top.
  return static_cast<int>(squared * sunCurve + 0.5L) - sunTop;
}

// The disc takes its colour from the gradient band at its own height. Only the band the disc
// covers is renewed in the work surface: no other row of it is ever shown.
void drawSun(int offset) {
  if (!sunWorkSurface || !sonnenfarbe3 || !sonnenmaske) return;
  int row = sunRow(gameClock);
  // Only the sun-sized band at the disc's row is copied from the gradient; the mask is laid over
  // that same band.
  SDL_Rect band = {0, static_cast<Sint16>(row), static_cast<Uint16>(sonnenfarbe3->w), sunSize};
  SDL_Rect bandAt = {0, static_cast<Sint16>(row), 0, 0};
  SDL_UpperBlit(sonnenfarbe3, &band, sunWorkSurface, &bandAt);
  SDL_Rect maskAt = {0, static_cast<Sint16>(row), 0, 0};
  SDL_UpperBlit(sonnenmaske, nullptr, sunWorkSurface, &maskAt);
  // The disc moves one pixel to the right per game minute, and the layer offset scrolls it with
  // the sky.
  int column = static_cast<int>(gameClock + 0.5f) + sunX - offset;
  SDL_Rect source = {0, static_cast<Sint16>(row), sunSize, sunSize};
  SDL_Rect target = {static_cast<Sint16>(column), static_cast<Sint16>(row), 0, 0};
  SDL_UpperBlit(sunWorkSurface, &source, screen, &target);
}

int floorY(int floor) { return groundFloorY - floorHeight * floor; }

void drawBuilding(int offset) {
  // A complete building is drawn as a single tower picture, with no scaffold, crane or poles.
  if (buildLevel == completeFloors) {
    blitScenery(turm, towerX - offset, towerY);
    return;
  }
  for (int floor = 0; floor < buildLevel; floor++) {
    // Floors alternate between the two scaffold pictures, starting with the left one on floor 0.
    blitScenery(floor % 2 ? scaffoldRight : scaffoldLeft, buildingX - offset, floorY(floor));
  }
  // The crane site stands on the top floor only until the working day ends.
  if (gameClock < workingDayMinutes) blitScenery(baustelle, buildingX - offset, floorY(buildLevel) - craneRise);
}

void drawPoles(int offset) {
  for (int floor = 0; floor < buildLevel; floor++) {
    blitScenery(gerueststangen, buildingX - offset, floorY(floor));
  }
}

void drawLadders(int offset) {
  for (int x : ladderX) blitScenery(leiter, x - offset, ladderY);
}

void drawActorsBehind(int& i, int layer, int offset) {
  // The loop stops at the first actor of another layer, or one that stands in front, and leaves i
  // there for drawActorsInFront.
  for (BOB* actor; i < drawList->Count() && (actor = actorAt(i)) && actor->layer == layer &&
                   actor->inFront == 0;
       i++) {
    drawActor(actor, offset);
  }
}

// Actors inside the building vanish once it is complete.
void drawActorsInFront(int& i, int layer, int offset) {
  for (BOB* actor; i < drawList->Count() && (actor = actorAt(i)) && actor->layer == layer; i++) {
    // Hidden actors are still passed to tearDownIfOnTop.
    if (!(buildLevel == completeFloors && layer == buildingLayer)) drawActor(actor, offset);
    tearDownIfOnTop(actor);
  }
}

void skipLowerLayers(int& i, int layer) {
  // Actors of lower layers that did not fit their layer's two groups are passed over without being
  // drawn.
  for (BOB* actor; i < drawList->Count() && (actor = actorAt(i)) && actor->layer < layer;) i++;
}

void drawLayerScenery(int layer, int offset) {
  if (layer == buildingLayer && logoVisible) drawPicture(logoSurface, logoX - offset, logoY);
  if (const Layer* record = layerAt(layer)) tileLayer(*record, offset);
  if (layer == skyLayer) drawSun(offset);
  if (layer == buildingLayer) drawBuilding(offset);
  if (layer == machineLayer) blitScenery(maschine, machineX - offset, machineY);
  if (layer == ladderLayer) drawLadders(offset);
}

void drawScene() {
  int i = 0;
  for (int layer = 0; layer < layerCount; layer++) {
    int offset = layerOffset(layer);
    skipLowerLayers(i, layer);
    drawActorsBehind(i, layer, offset);
    drawLayerScenery(layer, offset);
    drawActorsInFront(i, layer, offset);
    // The poles are drawn after the building layer's front actors, so they cover them.
    if (layer == buildingLayer && buildLevel < completeFloors) drawPoles(offset);
  }
}

void drawHudText(int x, int y, const char* text, const BitmapFont* font, int spacing) {
  if (font) drawText(screen, x, y, text, font, spacing);
}

void drawHud() {
  // A negative spacing makes the glyph cells overlap: each cell starts glyphWidth + spacing after
  // the last.
  drawHudText(250, 444, paddedNumber(score, 6, '0').c_str(), fontbuntklein, -18);
  // The percentage uses integer division, is padded to three characters, and is followed by '%'.
  drawHudText(455, 453, (paddedNumber(buildLevel * 100 / completeFloors, 3, ' ') + '%').c_str(), fontbuntmini, -8);
  blitScenery(turmklein, 499, 436);
  drawHudText(543, 453, clockText(gameClock).c_str(), fontbuntmini, -9);
  blitScenery(uhr, 596, 436);
  // The pressure is clamped to the monometer table's indexes, so any value picks a picture.
  blitScenery(monometer[std::clamp(pressure, 0, static_cast<int>(std::size(monometer)) - 1)], 4, 442);
  blitScenery(weapon == weaponGun ? mkopf2 : mkopf1, 32, 434);
  blitScenery(weapon == weaponPlunger ? puempel2 : puempel1, 80, 430);
  blitScenery(weapon == weaponSwatter ? klatsche2 : klatsche1, 120, 430);
}

}  // namespace

void drawPicture(SDL_Surface* picture, int x, int y) {
  if (!picture) return;
  // Coordinates are clamped to the Sint16 range before the cast, so far-away positions stay off
  // screen instead of wrapping around.
  SDL_Rect target = {static_cast<Sint16>(std::clamp(x, -32768, 32767)),
                     static_cast<Sint16>(std::clamp(y, -32768, 32767)), 0, 0};
  SDL_UpperBlit(picture, nullptr, screen, &target);
}

int layerOffset(int layer) {
  // A layer outside the divisor table gets no offset.
  if (layer < 0 || layer >= static_cast<int>(std::size(divisorBelowLayerCount))) return 0;
  int divisor = layerCount - divisorBelowLayerCount[layer];
  // A layer's offset is viewScroll divided by layerCount minus its table entry. A larger entry
  // means a smaller divisor, so that layer scrolls faster. A divisor of zero or less gives offset
  // 0.
  return divisor > 0 ? viewScroll / divisor : 0;
}

std::string clockText(float clock) {
  // The clock is rounded to whole minutes: 329.6 becomes 330, plus 420 gives 750, shown as
  // "12:30".
  int minutes = static_cast<int>(clock + 0.5f) + minutesBefore7;
  return paddedNumber(minutes / 60, 2, '0') + ':' + paddedNumber(minutes % 60, 2, '0');
}

void drawFrame(int advance) {
  // Without a screen or drawList, nothing is drawn or advanced.
  if (!screen || !drawList) return;
  if (advance) advanceActors();
  drawScene();
  deleteFinishedActors();
  // With advance 0, no HUD is drawn, so scenesnap without --hud shows the scene alone.
  if (advance) drawHud();
}
