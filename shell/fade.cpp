#include "shell/fade.h"

#include <immintrin.h>

#include <vector>

namespace {

Uint32 scalePixel(Uint32 pixel, const ChannelMasks& masks, float factor) {
  return scaleChannel(pixel, masks.red, factor) | scaleChannel(pixel, masks.green, factor) |
         scaleChannel(pixel, masks.blue, factor);
}

// Pixels are scaled through two tables, one for the bits above `split` and one for those below;
// the split lies on a channel boundary so that no channel is cut in two.
struct FadeTables {
  int split = 0;
  std::vector<Uint16> high;
  std::vector<Uint16> low;
};

// The lowest bit of the lowest channel above bit 0: every channel lies wholly above or below it.
int channelBoundary(const ChannelMasks& masks) {
  const Uint32 all[3] = {masks.red, masks.green, masks.blue};
  int best = 16;
  for (Uint32 mask : all) {
    if (mask == 0 || (mask & 1)) continue;
    int lowest = __builtin_ctz(mask);
    Uint32 below = (1u << lowest) - 1;
    bool clean = true;
    for (Uint32 other : all) {
      if ((other & below) && (other & ~below)) clean = false;
    }
    if (clean && lowest < best) best = lowest;
  }
  return best;
}

void buildTables(FadeTables& tables, const ChannelMasks& masks, float factor) {
  tables.split = channelBoundary(masks);
  tables.high.resize(size_t(1) << (16 - tables.split));
  tables.low.resize(size_t(1) << tables.split);
  for (size_t i = 0; i < tables.high.size(); i++) {
    tables.high[i] = static_cast<Uint16>(scalePixel(Uint32(i) << tables.split, masks, factor));
  }
  for (size_t i = 0; i < tables.low.size(); i++) {
    tables.low[i] = static_cast<Uint16>(scalePixel(Uint32(i), masks, factor));
  }
}

const Uint16* rowOf(const SDL_Surface* surface, int y) {
  return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
}

Uint16* rowOf(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

void fadeByTables(SDL_Surface* target, const SDL_Surface* source, int width, int height,
                  const ChannelMasks& masks, float factor) {
  static FadeTables tables;
  buildTables(tables, masks, factor);
  const Uint16* high = tables.high.data();
  const Uint16* low = tables.low.data();
  const int split = tables.split;
  const Uint32 lowMask = (1u << split) - 1;
  for (int y = 0; y < height; y++) {
    const Uint16* from = rowOf(source, y);
    Uint16* to = rowOf(target, y);
    for (int x = 0; x < width; x++) {
      Uint32 pixel = from[x];
      to[x] = high[pixel >> split] | low[pixel & lowMask];
    }
  }
}

// The channel formula itself on eight pixels at once: the same single-precision product and
// truncation as scaleChannel, so the result is identical to the bit.
#define VECTOR_HELPER __attribute__((target("avx2"), always_inline)) inline
VECTOR_HELPER __m256i scaleChannelEight(__m256i pixels, __m256i mask, __m256 factor) {
  __m256 value = _mm256_cvtepi32_ps(_mm256_and_si256(pixels, mask));
  return _mm256_and_si256(_mm256_cvttps_epi32(_mm256_mul_ps(value, factor)), mask);
}

VECTOR_HELPER __m256i scaleEight(__m256i pixels, __m256i red, __m256i green, __m256i blue, __m256 factor) {
  return _mm256_or_si256(_mm256_or_si256(scaleChannelEight(pixels, red, factor), scaleChannelEight(pixels, green, factor)),
                         scaleChannelEight(pixels, blue, factor));
}
#undef VECTOR_HELPER

__attribute__((target("avx2"))) void fadeByVectors(SDL_Surface* target, const SDL_Surface* source, int width,
                                                   int height, const ChannelMasks& masks, float factor) {
  const __m256i red = _mm256_set1_epi32(static_cast<int>(masks.red));
  const __m256i green = _mm256_set1_epi32(static_cast<int>(masks.green));
  const __m256i blue = _mm256_set1_epi32(static_cast<int>(masks.blue));
  const __m256 scale = _mm256_set1_ps(factor);
  const int wholeBlocks = width - width % 16;
  for (int y = 0; y < height; y++) {
    const Uint16* from = rowOf(source, y);
    Uint16* to = rowOf(target, y);
    for (int x = 0; x < wholeBlocks; x += 16) {
      __m256i sixteen = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
      __m256i first = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(sixteen));
      __m256i second = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(sixteen, 1));
      first = scaleEight(first, red, green, blue, scale);
      second = scaleEight(second, red, green, blue, scale);
      // The pack works per 128-bit lane; the permute puts the four quarters back in order.
      __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(first, second), 0xD8);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), packed);
    }
    for (int x = wholeBlocks; x < width; x++) to[x] = static_cast<Uint16>(scalePixel(from[x], masks, factor));
  }
}

bool vectorsAvailable() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

}  // namespace

ChannelMasks readChannelMasks(const SDL_Surface* surface) {
  return ChannelMasks{surface->format->Rmask, surface->format->Gmask, surface->format->Bmask};
}

void fadePicture(SDL_Surface* target, SDL_Surface* source, const ChannelMasks& masks, float factor,
                 FadeMethod method) {
  if (!target || !source || target->format->BytesPerPixel != 2 || source->format->BytesPerPixel != 2)
    return;
  int width = target->w < source->w ? target->w : source->w;
  int height = target->h < source->h ? target->h : source->h;
  SDL_LockSurface(target);
  SDL_LockSurface(source);
  if (method == FadeMethod::fastest && vectorsAvailable()) {
    fadeByVectors(target, source, width, height, masks, factor);
  } else {
    fadeByTables(target, source, width, height, masks, factor);
  }
  SDL_UnlockSurface(source);
  SDL_UnlockSurface(target);
}

SDL_Surface* copyOfScreen(SDL_Surface* screenSurface) {
  return SDL_ConvertSurface(screenSurface, screenSurface->format, SDL_SWSURFACE);
}
