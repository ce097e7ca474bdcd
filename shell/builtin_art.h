// The pictures and cursor shapes built into the program: they exist before the archive is read.
#pragma once
#include <SDL/SDL.h>

const int logoWidth = 100;
const int logoHeight = 30;
const int iconSize = 32;
const int cursorSize = 32;
const int cursorHotSpot = 15;
const int paletteBytes = 768;
const int cursorPlaneBytes = cursorSize * cursorSize / 8;

// 256 colours of red, green, blue and one palette index per pixel, rows top to bottom.
const Uint8* logoPalette();
const Uint8* logoPixels();
const Uint8* iconPalette();
const Uint8* iconPixels();

// Both cursors share the all-zero data plane, so every masked pixel shows white.
extern const Uint8 cursorDataPlane[cursorPlaneBytes];
const Uint8* swatterMask();
const Uint8* crosshairMask();
