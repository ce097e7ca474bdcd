/*
 * Runs the fade's channel formula with AVX2 on sixteen pixels per step, widening them to 32-bit
 * lanes and packing them back. Only the AVX2 functions carry a target attribute, so the rest of
 * the build needs no AVX2 flag. fadeByVectors checks the processor once and calls them only where
 * AVX2 exists. Otherwise it returns false, and fadePicture uses its tables.
 */
#include "shell/fadevectors.h"

#include <immintrin.h>

namespace {

const Uint16* rowOf(const SDL_Surface* surface, int y) {
  return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
}

Uint16* rowOf(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

// The channel formula itself on eight pixels at once: the same single-precision product and
// truncation as scaleChannel, so the result is identical to the bit.
#define VECTOR_HELPER __attribute__((target("avx2"), always_inline)) inline
VECTOR_HELPER __m256i scaleChannelEight(__m256i pixels, __m256i mask, __m256 factor) {
  // Masked values fit in 16 bits, inside float's exact integer range, so this conversion is exact
  // like scaleChannel's cast, and cvtt truncates as static_cast does.
  __m256 value = _mm256_cvtepi32_ps(_mm256_and_si256(pixels, mask));
  return _mm256_and_si256(_mm256_cvttps_epi32(_mm256_mul_ps(value, factor)), mask);
}

VECTOR_HELPER __m256i scaleEight(__m256i pixels, __m256i red, __m256i green, __m256i blue, __m256 factor) {
  return _mm256_or_si256(_mm256_or_si256(scaleChannelEight(pixels, red, factor), scaleChannelEight(pixels, green, factor)),
                         scaleChannelEight(pixels, blue, factor));
}
#undef VECTOR_HELPER

__attribute__((target("avx2"))) void fadeEightWide(SDL_Surface* target, const SDL_Surface* source, int width,
                                                   int height, const ChannelMasks& masks, float factor) {
  const __m256i red = _mm256_set1_epi32(static_cast<int>(masks.red));
  const __m256i green = _mm256_set1_epi32(static_cast<int>(masks.green));
  const __m256i blue = _mm256_set1_epi32(static_cast<int>(masks.blue));
  const __m256 scale = _mm256_set1_ps(factor);
  // For width 100 this is 96, and the last four pixels of each row go one at a time through
  // scalePixel.
  const int wholeBlocks = width - width % 16;
  for (int y = 0; y < height; y++) {
    const Uint16* from = rowOf(source, y);
    Uint16* to = rowOf(target, y);
    for (int x = 0; x < wholeBlocks; x += 16) {
      __m256i sixteen = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
      // Zero-extension matches the Uint32 value a 16-bit pixel becomes in scalePixel.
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

}  // namespace

bool fadeByVectors(SDL_Surface* target, const SDL_Surface* source, int width, int height,
                   const ChannelMasks& masks, float factor) {
  // The static makes the processor check run once, on the first call.
  static const bool available = __builtin_cpu_supports("avx2");
  if (available) fadeEightWide(target, source, width, height, masks, factor);
  return available;
}
