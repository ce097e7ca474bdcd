#include "platform/cursors.h"

#include "platform/window.h"

namespace {

CursorArt cursorArt = {};
bool haveArt = false;
int wantedScale = 1;  // what the output asks for
int madeScale = 0;    // what the cursors were made at; 0 before they are made

bool bitAt(const Uint8* plane, int rowBytes, int x, int y) { return (plane[y * rowBytes + x / 8] >> (7 - x % 8)) & 1; }

SDL_Cursor* makeCursor(const Uint8* mask, int scale) {
  std::vector<Uint8> data = widenPlane(cursorArt.data, cursorArt.size, scale);
  std::vector<Uint8> wideMask = widenPlane(mask, cursorArt.size, scale);
  int size = cursorArt.size * scale;
  // The hot spot stays on the middle of its pixel's block.
  int hotSpot = cursorArt.hotSpot * scale + (scale - 1) / 2;
  return SDL_CreateCursor(data.data(), wideMask.data(), size, size, hotSpot, hotSpot);
}

}  // namespace

std::vector<Uint8> widenPlane(const Uint8* plane, int size, int scale) {
  int rowBytes = size / 8, wideRowBytes = size * scale / 8;
  std::vector<Uint8> wide(static_cast<size_t>(wideRowBytes) * size * scale, 0);
  for (int y = 0; y < size * scale; y++) {
    for (int x = 0; x < size * scale; x++) {
      if (bitAt(plane, rowBytes, x / scale, y / scale)) wide[y * wideRowBytes + x / 8] |= 0x80 >> (x % 8);
    }
  }
  return wide;
}

// The cursor shown stays the one shown: SDL shows its default arrow while the one it showed is freed.
void remakeCursors() {
  if (!haveArt || madeScale == wantedScale) return;
  SDL_Cursor* oldSwatter = cursorSwatter;
  SDL_Cursor* oldCrosshair = cursorCrosshair;
  SDL_Cursor* shown = SDL_GetCursor();
  cursorSwatter = makeCursor(cursorArt.swatterMask, wantedScale);
  cursorCrosshair = makeCursor(cursorArt.crosshairMask, wantedScale);
  madeScale = wantedScale;
  if (shown && shown == oldSwatter) SDL_SetCursor(cursorSwatter);
  if (shown && shown == oldCrosshair) SDL_SetCursor(cursorCrosshair);
  if (oldSwatter) SDL_FreeCursor(oldSwatter);
  if (oldCrosshair) SDL_FreeCursor(oldCrosshair);
}

void makeCursors(const CursorArt& art) {
  cursorArt = art;
  haveArt = true;
  madeScale = 0;
  remakeCursors();
}

void scaleCursors(int scale) {
  wantedScale = scale;
  remakeCursors();
}
