/*
 * Checks that fadePicture scales every 16-bit pixel exactly as scaleChannel does, channel by
 * channel, for three channel layouts and for every fade factor the game uses. It also checks that
 * factor 1 leaves the picture unchanged and factor 0 makes it black. Both surfaces come from
 * allPixelValues, so the pixel at row-major index n holds the value n. The expected value can
 * therefore be computed from the loop index alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/fade.h"

namespace {

// The name becomes the test-instance name. The masks go both to surface creation and to
// fadePicture.
struct Masks {
  const char* name;
  ChannelMasks masks;
};

// Every 16-bit value, once per pixel of a 256x256 picture.
SDL_Surface* allPixelValues(const ChannelMasks& masks) {
  // The alpha mask is 0, so each pixel's 16 bits hold only the three given channels.
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, masks.red, masks.green, masks.blue, 0);
  for (int y = 0; y < 256; y++) {
    // Rows are reached through pitch, which is in bytes, before being viewed as 16-bit pixels.
    Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    // For example, y=3, x=5 gives the value 3*256+5 = 773.
    for (int x = 0; x < 256; x++) row[x] = static_cast<Uint16>(y * 256 + x);
  }
  return surface;
}

}  // namespace

class FadeMasks : public ::testing::TestWithParam<Masks> {};

// The fades scale by whole milliseconds: the fade-in by elapsed/3000 for 0..2999 ms, the
// fade-out by 1 - elapsed/3000 for 0..1999 ms. Every factor, every pixel value.
TEST_P(FadeMasks, TablesMatchTheChannelFormulaForEveryPixelAndFactor) {
  const ChannelMasks masks = GetParam().masks;
  SDL_Surface* source = allPixelValues(masks);
  // The target starts as the same pattern, and fadePicture overwrites it for each factor.
  SDL_Surface* target = allPixelValues(masks);
  std::vector<float> factors;
  // There are 3000 fade-in factors from 0 up to 2999/3000.
  for (int ms = 0; ms < 3000; ms++) factors.push_back(static_cast<float>(ms) / 3000);
  // There are 2000 fade-out factors from 1 down to 1-1999/3000, about 0.3337.
  for (int ms = 0; ms < 2000; ms++) factors.push_back(1.0f - static_cast<float>(ms) / 3000);

  for (float factor : factors) {
    fadePicture(target, source, masks, factor);
    const Uint16* faded = static_cast<const Uint16*>(target->pixels);
    for (Uint32 pixel = 0; pixel < 65536; pixel++) {
      // The three masks share no bits, so OR joins the separately scaled channels. Bits outside
      // every mask drop out: under rgb555, pixel 0x8000 is expected to fade to 0.
      Uint32 expected = scaleChannel(pixel, masks.red, factor) | scaleChannel(pixel, masks.green, factor) |
                        scaleChannel(pixel, masks.blue, factor);
      if (expected != faded[pixel]) {
        // FAIL() returns from the test at the first mismatch instead of reporting every pixel of
        // every factor.
        FAIL() << "pixel " << pixel << " factor " << factor << ": " << faded[pixel] << " instead of " << expected;
      }
    }
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
}

// bgr565 swaps the red and blue masks of rgb565, and rgb555 leaves the top bit in no channel.
INSTANTIATE_TEST_SUITE_P(ScreenFormats, FadeMasks,
                         ::testing::Values(Masks{"rgb565", {0xF800, 0x07E0, 0x001F}},
                                           Masks{"rgb555", {0x7C00, 0x03E0, 0x001F}},
                                           Masks{"bgr565", {0x001F, 0x07E0, 0xF800}}),
                         [](const ::testing::TestParamInfo<Masks>& info) { return info.param.name; });

TEST(Fade, FactorOneKeepsThePictureAndZeroMakesItBlack) {
  ChannelMasks masks{0xF800, 0x07E0, 0x001F};
  SDL_Surface* source = allPixelValues(masks);
  SDL_Surface* target = allPixelValues(masks);
  fadePicture(target, source, masks, 1.0f);
  // 256*256 pixels of 2 bytes each covers the whole picture, byte for byte.
  EXPECT_EQ(0, memcmp(source->pixels, target->pixels, 256 * 256 * 2));
  fadePicture(target, source, masks, 0.0f);
  for (int i = 0; i < 65536; i++) ASSERT_EQ(0, static_cast<Uint16*>(target->pixels)[i]);
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
}
