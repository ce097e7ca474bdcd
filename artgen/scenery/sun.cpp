// The sun: a disc mask and a tall gradient the game cuts the disc's colour from, so the sun
// glows pale at noon and deep orange-red near the horizon.
#include <cmath>

#include "artgen/scenery/makers.h"
#include "state/gamenumbers.h"

namespace {

const int gradientWidth = sunSize;
const int gradientHeight = 340;  // the sun reaches row 335 at the ends of the day
const int maskSize = sunSize;
const double discRadius = 28;
const int discSamples = 4;  // per axis, to round the disc's edge

void setPaletteEntry(IndexedImage& image, int index, double r, double g, double b) {
  image.palette[3 * index] = static_cast<uint8_t>(std::lround(r * 255));
  image.palette[3 * index + 1] = static_cast<uint8_t>(std::lround(g * 255));
  image.palette[3 * index + 2] = static_cast<uint8_t>(std::lround(b * 255));
}

void setKeyEntry(IndexedImage& image) {
  image.palette[0] = artKeyRed;
  image.palette[1] = artKeyGreen;
  image.palette[2] = artKeyBlue;
}

// Noon white-yellow through golden yellow and orange to a low evening red.
void sunColourAt(double t, double& r, double& g, double& b) {
  struct Stop {
    double at, r, g, b;
  };
  const Stop stops[] = {{0.0, 1.00, 0.99, 0.86},
                        {0.35, 1.00, 0.92, 0.45},
                        {0.65, 1.00, 0.72, 0.22},
                        {0.85, 0.98, 0.45, 0.13},
                        {1.0, 0.88, 0.24, 0.10}};
  int i = 0;
  while (i < 3 && t > stops[i + 1].at) ++i;
  double f = (t - stops[i].at) / (stops[i + 1].at - stops[i].at);
  r = stops[i].r + (stops[i + 1].r - stops[i].r) * f;
  g = stops[i].g + (stops[i + 1].g - stops[i].g) * f;
  b = stops[i].b + (stops[i + 1].b - stops[i].b) * f;
}

double discCoverage(int x, int y) {
  int inside = 0;
  for (int sy = 0; sy < discSamples; ++sy)
    for (int sx = 0; sx < discSamples; ++sx) {
      double px = x + (sx + 0.5) / discSamples - maskSize / 2.0;
      double py = y + (sy + 0.5) / discSamples - maskSize / 2.0;
      if (px * px + py * py <= discRadius * discRadius) ++inside;
    }
  return static_cast<double>(inside) / (discSamples * discSamples);
}

}  // namespace

IndexedImage makeSunColours() {
  IndexedImage image;
  image.width = gradientWidth;
  image.height = gradientHeight;
  setKeyEntry(image);
  const int shades = 255;  // palette entries 1..255; 0 stays the key, used by no pixel
  for (int i = 0; i < shades; ++i) {
    double r, g, b;
    sunColourAt(static_cast<double>(i) / (shades - 1), r, g, b);
    setPaletteEntry(image, i + 1, r, g, b);
  }
  image.pixels.resize(gradientWidth * gradientHeight);
  for (int y = 0; y < gradientHeight; ++y) {
    uint8_t index = static_cast<uint8_t>(1 + y * (shades - 1) / (gradientHeight - 1));
    for (int x = 0; x < gradientWidth; ++x) image.pixels[y * gradientWidth + x] = index;
  }
  return image;
}

IndexedImage makeSunMask() {
  IndexedImage image;
  image.width = maskSize;
  image.height = maskSize;
  setKeyEntry(image);
  setPaletteEntry(image, 1, 1.0, 0.95, 0.6);  // the disc; the game keys it out of the mask
  image.pixels.resize(maskSize * maskSize);
  for (int y = 0; y < maskSize; ++y)
    for (int x = 0; x < maskSize; ++x)
      image.pixels[y * maskSize + x] = discCoverage(x, y) >= 0.5 ? 1 : 0;
  return image;
}
