/*
 * Checks the built-in cursor masks, logo and icon by their shapes rather than their exact bytes.
 * Cursor masks are one bit per pixel and cursorSize pixels square, stored row by row in
 * cursorSize/8 bytes per row, with the leftmost pixel in the top bit. maskBit reads that layout,
 * and maskedPixels counts set bits in a rectangle. The logo and icon are index arrays into
 * palettes of three bytes per entry.
 */
#include <gtest/gtest.h>

#include "shell/builtin_art.h"

namespace {

// For a 32-pixel cursor, x 10 and y 2 read byte 2*4+1 = 9, bit 7-2 = 5.
bool maskBit(const Uint8* mask, int x, int y) {
  return (mask[y * cursorSize / 8 + x / 8] >> (7 - x % 8)) & 1;
}

// x1 and y1 are exclusive, so (0, y, cursorSize, y + 1) counts exactly row y.
int maskedPixels(const Uint8* mask, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) count += maskBit(mask, x, y);
  }
  return count;
}

}  // namespace

TEST(BuiltInArt, CursorsShareAnAllZeroDataPlane) {
  // With the data plane all zero, the shapes tested below are carried by the masks alone.
  for (int i = 0; i < cursorPlaneBytes; i++) EXPECT_EQ(0, cursorDataPlane[i]) << i;
}

TEST(BuiltInArt, CrosshairIsAnXWithAnEmptyMiddle) {
  const Uint8* mask = crosshairMask();
  // Rows 13 to 18 straddle the centre rows 15 and 16 and must be empty across the whole width.
  for (int y = 13; y <= 18; y++) EXPECT_EQ(0, maskedPixels(mask, 0, y, cursorSize, y + 1)) << y;
  for (int y = 0; y < cursorSize; y++) {
    for (int x = 0; x < cursorSize; x++) {
      // both diagonals are drawn the same, so the X is symmetric both ways
      EXPECT_EQ(maskBit(mask, x, y), maskBit(mask, cursorSize - 1 - x, y)) << x << "," << y;
      EXPECT_EQ(maskBit(mask, x, y), maskBit(mask, x, cursorSize - 1 - y)) << x << "," << y;
    }
  }
  for (int y : {0, 6, 12, 19, 25, 31}) {
    // Only the left half is counted, so each sampled row measures the width of a single stroke.
    int strokeWidth = maskedPixels(mask, 0, y, cursorSize / 2, y + 1);
    EXPECT_GE(strokeWidth, 3) << y;
    EXPECT_LE(strokeWidth, 5) << y;
    EXPECT_TRUE(maskBit(mask, y, y)) << "stroke runs along the diagonal at row " << y;
  }
}

TEST(BuiltInArt, SwatterHasItsHandleLowerLeftAndItsMeshUpperRight) {
  const Uint8* mask = swatterMask();
  int half = cursorSize / 2;
  int upperRight = maskedPixels(mask, half, 0, cursorSize, half);
  // The lower boxes start 4 rows below the middle, and the left one stops 4 columns short of it,
  // so the handle must reach well into the corner.
  int lowerLeft = maskedPixels(mask, 0, half + 4, half - 4, cursorSize);
  int lowerRight = maskedPixels(mask, half, half + 4, cursorSize, cursorSize);
  EXPECT_GT(upperRight, 100);                 // the head is the big part
  EXPECT_LT(upperRight, half * half);         // with holes in its mesh
  EXPECT_GT(lowerLeft, 10);                   // a handle reaches into the corner
  EXPECT_EQ(0, lowerRight);
  // The top-left 8 by 8 corner stays empty.
  EXPECT_EQ(0, maskedPixels(mask, 0, 0, 8, 8));
}

TEST(BuiltInArt, LogoCornersAreTheColourKeyAndTheLogoHasAPicture) {
  const Uint8* palette = logoPalette();
  const Uint8* pixels = logoPixels();
  int keyed = 0;
  for (int i = 0; i < logoWidth * logoHeight; i++) {
    const Uint8* colour = palette + pixels[i] * 3;
    // (252, 0, 252) is the colour these tests treat as the key.
    keyed += colour[0] == 252 && colour[1] == 0 && colour[2] == 252;
  }
  EXPECT_EQ(0, pixels[0]);
  EXPECT_EQ(0, pixels[logoWidth * logoHeight - 1]);
  // Between a quarter and three quarters of the logo is keyed, so it is neither all key nor all
  // picture.
  EXPECT_GT(keyed, logoWidth * logoHeight / 4);
  EXPECT_LT(keyed, logoWidth * logoHeight * 3 / 4);
}

TEST(BuiltInArt, IconHasNoKeyColour) {
  const Uint8* palette = iconPalette();
  const Uint8* pixels = iconPixels();
  for (int i = 0; i < iconSize * iconSize; i++) {
    const Uint8* colour = palette + pixels[i] * 3;
    EXPECT_FALSE(colour[0] == 252 && colour[1] == 0 && colour[2] == 252) << i;
  }
}
