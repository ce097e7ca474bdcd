/*
 * Checks fadePicture against scaleChannel pixel by pixel. Two 16-bit surfaces are filled so each
 * pixel holds its own index, then each factor fades the source into the target. This runs for
 * three mask layouts and both fade methods. The factors are those of whole milliseconds of a
 * fade-in and a fade-out, and a separate test covers the exact ends 1 and 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "shell/fade.h"

namespace {

// A mask layout with the name used in the generated test name.
struct Masks {
  const char* name;
  ChannelMasks masks;
};

// A fade method with the name used in the generated test name.
struct Method {
  const char* name;
  FadeMethod method;
};

// Rows of 250 pixels, so that every row ends in a few pixels short of a whole vector block;
// 263 rows hold every 16-bit value at least once.
const int pictureWidth = 250, pictureHeight = 263;

// Steps through the row pitch, which may be wider than width * 2 bytes.
Uint16& pixelOf(SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// Values run 0, 1, 2 and on, row by row. 250*263 = 65750 covers all 65536 values, and the cast
// wraps the last 214 around to 0..213.
SDL_Surface* allPixelValues(const ChannelMasks& masks) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, pictureWidth, pictureHeight, 16, masks.red,
                                              masks.green, masks.blue, 0);
  for (int y = 0; y < pictureHeight; y++) {
    for (int x = 0; x < pictureWidth; x++) pixelOf(surface, x, y) = static_cast<Uint16>(y * pictureWidth + x);
  }
  return surface;
}

}  // namespace

class FadeMasks : public ::testing::TestWithParam<std::tuple<Masks, Method>> {};

// The fades scale by whole milliseconds: the fade-in by elapsed/3000 for 0..2999 ms, the
// fade-out by 1 - elapsed/3000 for 0..1999 ms. Every factor, every pixel value.
TEST_P(FadeMasks, MatchesTheChannelFormulaForEveryPixelAndFactor) {
  const ChannelMasks masks = std::get<0>(GetParam()).masks;
  const FadeMethod method = std::get<1>(GetParam()).method;
  SDL_Surface* source = allPixelValues(masks);
  SDL_Surface* target = allPixelValues(masks);
  std::vector<float> factors;
  // 3000 fade-in factors followed by 2000 fade-out factors, 5000 in all.
  for (int ms = 0; ms < 3000; ms++) factors.push_back(static_cast<float>(ms) / 3000);
  for (int ms = 0; ms < 2000; ms++) factors.push_back(1.0f - static_cast<float>(ms) / 3000);

  for (float factor : factors) {
    fadePicture(target, source, masks, factor, method);
    for (int y = 0; y < pictureHeight; y++) {
      for (int x = 0; x < pictureWidth; x++) {
        Uint32 pixel = pixelOf(source, x, y);
        Uint32 expected = scaleChannel(pixel, masks.red, factor) | scaleChannel(pixel, masks.green, factor) |
                          scaleChannel(pixel, masks.blue, factor);
        // FAIL stops at the first wrong pixel instead of reporting every mismatch of every factor.
        if (expected != pixelOf(target, x, y)) {
          FAIL() << "pixel " << pixel << " at column " << x << " factor " << factor << ": "
                 << pixelOf(target, x, y) << " instead of " << expected;
        }
      }
    }
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenFormats, FadeMasks,
    ::testing::Combine(::testing::Values(Masks{"rgb565", {0xF800, 0x07E0, 0x001F}},
                                         Masks{"rgb555", {0x7C00, 0x03E0, 0x001F}},
                                         Masks{"bgr565", {0x001F, 0x07E0, 0xF800}}),
                       ::testing::Values(Method{"Fastest", FadeMethod::fastest},
                                         Method{"Tables", FadeMethod::tables})),
    [](const ::testing::TestParamInfo<std::tuple<Masks, Method>>& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST(Fade, FactorOneKeepsThePictureAndZeroMakesItBlack) {
  ChannelMasks masks{0xF800, 0x07E0, 0x001F};
  SDL_Surface* source = allPixelValues(masks);
  SDL_Surface* target = allPixelValues(masks);
  for (FadeMethod method : {FadeMethod::fastest, FadeMethod::tables}) {
    fadePicture(target, source, masks, 1.0f, method);
    // Factor 1 must reproduce the source bytes exactly over whole rows.
    EXPECT_EQ(0, memcmp(source->pixels, target->pixels, static_cast<size_t>(source->pitch) * pictureHeight));
    fadePicture(target, source, masks, 0.0f, method);
    for (int y = 0; y < pictureHeight; y++) {
      for (int x = 0; x < pictureWidth; x++) ASSERT_EQ(0, pixelOf(target, x, y));
    }
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
}
