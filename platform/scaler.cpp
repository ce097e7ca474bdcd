#include "platform/scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "state/gamenumbers.h"

namespace {

// The picture pixel (along one axis) whose area holds the centre of output pixel `out` when
// `pictureSize` pixels are spread over `outputSize`.
int pictureIndexOf(int out, int pictureSize, int outputSize) {
  return static_cast<int>((2LL * out + 1) * pictureSize / (2LL * outputSize));
}

// The first output pixel (along one axis) that shows picture pixel `in` or a later one; the
// output's size for the end of the picture.
int firstOutputOf(int in, int pictureSize, int outputSize) {
  if (in >= pictureSize) return outputSize;
  long long numerator = 2LL * in * outputSize - pictureSize;
  long long denominator = 2LL * pictureSize;
  if (numerator <= 0) return 0;
  return static_cast<int>((numerator + denominator - 1) / denominator);
}

PicturePlace centred(int outputWidth, int outputHeight, int width, int height) {
  PicturePlace place;
  place.outputWidth = outputWidth;
  place.outputHeight = outputHeight;
  place.width = width;
  place.height = height;
  place.x = (outputWidth - width) / 2;
  place.y = (outputHeight - height) / 2;
  return place;
}

// The picture at exactly `scale` times its size, or 0 when the place is no whole multiple.
int wholeScaleOf(const PicturePlace& place) {
  int scale = place.width / screenWidth;
  bool whole = scale * screenWidth == place.width && scale * screenHeight == place.height;
  return whole ? scale : 0;
}

const Uint16* pictureRow(const SDL_Surface* picture, int row) {
  return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(picture->pixels) + row * picture->pitch);
}

Uint16* outputRow(SDL_Surface* output, int row) {
  return reinterpret_cast<Uint16*>(static_cast<Uint8*>(output->pixels) + row * output->pitch);
}

// Eight pixels at a time, as one vector: doubling and tripling are shuffles of them (the
// compilers turn these into the vector instructions of the machine, or into plain code).
typedef Uint16 EightPixels __attribute__((vector_size(16)));
const int vectorPixels = 8;

EightPixels loadEight(const Uint16* in) {
  EightPixels v;
  std::memcpy(&v, in, sizeof v);
  return v;
}

void storeEight(Uint16* out, EightPixels v) { std::memcpy(out, &v, sizeof v); }

// Returns how many pixels it widened: all but the last few that fill no whole vector.
int doubleEights(const Uint16* in, Uint16* out, int pixels) {
  int i = 0;
  for (; i + vectorPixels <= pixels; i += vectorPixels) {
    EightPixels v = loadEight(in + i);
    storeEight(out + 2 * i, __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3));
    storeEight(out + 2 * i + vectorPixels, __builtin_shufflevector(v, v, 4, 4, 5, 5, 6, 6, 7, 7));
  }
  return i;
}

// Tripling needs byte shuffles, which x86 processors have from SSSE3 on; the program picks the
// fastest version the processor runs when it starts.
#if defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("ssse3", "default")))
#endif
int tripleEights(const Uint16* in, Uint16* out, int pixels) {
  int i = 0;
  for (; i + vectorPixels <= pixels; i += vectorPixels) {
    EightPixels v = loadEight(in + i);
    storeEight(out + 3 * i, __builtin_shufflevector(v, v, 0, 0, 0, 1, 1, 1, 2, 2));
    storeEight(out + 3 * i + vectorPixels, __builtin_shufflevector(v, v, 2, 3, 3, 3, 4, 4, 4, 5));
    storeEight(out + 3 * i + 2 * vectorPixels, __builtin_shufflevector(v, v, 5, 5, 6, 6, 6, 7, 7, 7));
  }
  return i;
}

// Picture pixels widened by a whole factor: each written `scale` times.
void widenRow(const Uint16* in, Uint16* out, int pixels, int scale) {
  if (scale == 1) {
    std::memcpy(out, in, pixels * sizeof(Uint16));
    return;
  }
  int done = 0;
  if (scale == 2) done = doubleEights(in, out, pixels);
  if (scale == 3) done = tripleEights(in, out, pixels);
  for (int i = done; i < pixels; i++) std::fill_n(out + i * scale, scale, in[i]);
}

// Picture pixels spread over any width through the picture column of every output column.
void spreadRow(const Uint16* in, Uint16* out, const int* columnOf, int columns) {
  for (int i = 0; i < columns; i++) out[i] = in[columnOf[i]];
}

}  // namespace

int largestWholeScale(int outputWidth, int outputHeight) {
  int scale = std::min(outputWidth / screenWidth, outputHeight / screenHeight);
  return std::max(scale, 1);
}

PicturePlace placeAtScale(int outputWidth, int outputHeight, int scale) {
  int width = screenWidth * scale, height = screenHeight * scale;
  // Centred on a smaller output the picture would start before the output's edge and run off it.
  if (width > outputWidth || height > outputHeight) return placeFilling(outputWidth, outputHeight);
  return centred(outputWidth, outputHeight, width, height);
}

PicturePlace placeFilling(int outputWidth, int outputHeight) {
  // Width and height in the picture's own ratio, whichever side of the output is the tighter.
  if (static_cast<long long>(outputWidth) * screenHeight >= static_cast<long long>(outputHeight) * screenWidth) {
    return centred(outputWidth, outputHeight, outputHeight * screenWidth / screenHeight, outputHeight);
  }
  return centred(outputWidth, outputHeight, outputWidth, outputWidth * screenHeight / screenWidth);
}

SDL_Rect outputAreaOf(const PicturePlace& place, const SDL_Rect& area) {
  int left = firstOutputOf(area.x, screenWidth, place.width);
  int right = firstOutputOf(area.x + area.w, screenWidth, place.width);
  int top = firstOutputOf(area.y, screenHeight, place.height);
  int bottom = firstOutputOf(area.y + area.h, screenHeight, place.height);
  SDL_Rect out;
  out.x = static_cast<Sint16>(place.x + left);
  out.y = static_cast<Sint16>(place.y + top);
  out.w = static_cast<Uint16>(right - left);
  out.h = static_cast<Uint16>(bottom - top);
  return out;
}

void scalePictureArea(const SDL_Surface* picture, SDL_Surface* output, const PicturePlace& place,
                      const SDL_Rect& area) {
  SDL_Rect out = outputAreaOf(place, area);
  int scale = wholeScaleOf(place);
  std::vector<int> columnOf;
  if (!scale) {
    columnOf.resize(out.w);
    for (int i = 0; i < out.w; i++) columnOf[i] = pictureIndexOf(out.x - place.x + i, screenWidth, place.width);
  }
  int lastPictureRow = -1;
  const Uint16* lastRow = nullptr;
  for (int oy = out.y; oy < out.y + out.h; oy++) {
    Uint16* row = outputRow(output, oy) + out.x;
    int pictureRowIndex = pictureIndexOf(oy - place.y, screenHeight, place.height);
    if (pictureRowIndex == lastPictureRow) {
      std::memcpy(row, lastRow, out.w * sizeof(Uint16));  // a repeated row is a plain copy
      continue;
    }
    const Uint16* in = pictureRow(picture, pictureRowIndex);
    if (scale) {
      widenRow(in + area.x, row, area.w, scale);
    } else {
      spreadRow(in, row, columnOf.data(), out.w);
    }
    lastPictureRow = pictureRowIndex;
    lastRow = row;
  }
}

void scalePicture(const SDL_Surface* picture, SDL_Surface* output, const PicturePlace& place) {
  SDL_Rect whole = {0, 0, static_cast<Uint16>(screenWidth), static_cast<Uint16>(screenHeight)};
  scalePictureArea(picture, output, place, whole);
}

void outputToPicture(const PicturePlace& place, int outputX, int outputY, int* pictureX, int* pictureY) {
  int x = std::clamp(outputX - place.x, 0, place.width - 1);
  int y = std::clamp(outputY - place.y, 0, place.height - 1);
  *pictureX = pictureIndexOf(x, screenWidth, place.width);
  *pictureY = pictureIndexOf(y, screenHeight, place.height);
}

void pictureToOutput(const PicturePlace& place, int pictureX, int pictureY, int* outputX, int* outputY) {
  int firstX = firstOutputOf(pictureX, screenWidth, place.width);
  int endX = firstOutputOf(pictureX + 1, screenWidth, place.width);
  int firstY = firstOutputOf(pictureY, screenHeight, place.height);
  int endY = firstOutputOf(pictureY + 1, screenHeight, place.height);
  *outputX = place.x + (firstX + endX - 1) / 2;
  *outputY = place.y + (firstY + endY - 1) / 2;
}
