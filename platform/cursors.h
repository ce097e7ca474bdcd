// The game's two mouse cursors, made from their 1-bit planes at the size of the picture on the
// output: a window of twice the picture gets cursors of twice the size, so the crosshair covers
// the same part of the site at every scale.
#pragma once
#include <SDL/SDL.h>

#include <vector>

// The cursors' shapes: a shared data plane and one mask each, size x size pixels, one bit a
// pixel, rows of size / 8 bytes, the hot spot at (hotSpot, hotSpot). Makes the cursors at the
// scale last asked for (1 when none was).
struct CursorArt {
  const Uint8* data;
  const Uint8* swatterMask;
  const Uint8* crosshairMask;
  int size;
  int hotSpot;
};
void makeCursors(const CursorArt& art);
// Makes them anew at a whole multiple of their size (once there is art, and only when the scale
// changes); the cursor shown stays the one shown.
void scaleCursors(int scale);

// A 1-bit plane of size x size pixels at scale times its size: every bit repeated to a block.
std::vector<Uint8> widenPlane(const Uint8* plane, int size, int scale);
