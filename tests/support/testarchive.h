// Small stand-ins for zandor.dat: every entry of the archive's order as a tiny 8-bit picture
// or a short WAVE, so that the scene set-up runs in tests without the real art.
#pragma once
#include <SDL/SDL.h>

#include <functional>
#include <string>
#include <vector>

// Every test picture uses one palette: index 0 is the colour key (252, 0, 252), index 1 the
// sun mask's disc colour, and every other index up to 250 a distinct opaque colour.
const Uint8 testKeyIndex = 0;
const Uint8 testSunDiscIndex = 1;
SDL_Color testPaletteColour(Uint8 index);
// An 8-bit picture with the test palette, filled with one index.
SDL_Surface* makeTestPicture(int width, int height, Uint8 fill);

// Default pictures: sizes that fit their use (640-wide layers and more, a 60x60 sun mask, font
// sheets of 8x12 cells). Unless said otherwise (the sun pair, the small ladders with their left half
// transparent, the poles with only their left ten columns solid) a picture has its left half in
// testPictureFill(index) and its right half in that index + 1, so mirror images can be told.
Uint8 testPictureFill(int entryIndex);
SDL_Surface* defaultTestPicture(int entryIndex, const std::string& entryName);

struct TestArchive {
  // Makes the picture of entry entryIndex; the caller of writeTestArchive frees nothing.
  std::function<SDL_Surface*(int entryIndex, const std::string& entryName)> picture =
      defaultTestPicture;
  int missingEntry = -1;  // an entry left out of the archive, to make the set-up lose its place
  // Bytes that replace an entry as they are (no BMP or WAVE is made for it); none: made as usual.
  std::function<std::vector<unsigned char>(int entryIndex, const std::string& entryName)> bytes;
};

std::vector<unsigned char> bmpFileBytes(SDL_Surface* picture);
std::vector<unsigned char> testWaveBytes();
// Writes folder/zandor.dat; false when it could not be written.
bool writeTestArchive(const std::string& folder, const TestArchive& archive = TestArchive());
// A new empty folder under the system's temporary folder, with a trailing slash; removed when the
// test program ends.
std::string newTestFolder();
// The entry's position in the archive order (first occurrence at or after from), or -1.
int entryIndexOf(const std::string& entryName, int from = 0);
