/*
 * Tests the art pipeline's conversions: quantize reduces a cairo surface to an IndexedImage (a
 * palette of RGB triples plus one index byte per pixel), encodeBmp writes that as an 8-bit BMP,
 * and encodeWave writes a Sound as WAVE bytes. Each result is checked by loading it back with SDL
 * or SDL_mixer. rowSurface builds one-row ARGB32 inputs with premultiplied channels. distanceToKey
 * and nearKey express the rule that palette entry 0 holds the key colour and no other entry lies
 * within 32 units of it.
 */
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "artgen/core/art.h"

namespace {

struct Pixel {
  int alpha, red, green, blue;  // straight (not premultiplied) colour
};

// A one-row ARGB32 surface holding the given pixels, premultiplied as cairo stores them.
cairo_surface_t* rowSurface(const std::vector<Pixel>& pixels) {
  // ARGB32 stores each pixel as one native-endian 32-bit word with alpha in the top byte, so
  // writing whole uint32_t words is correct on any byte order. With a single row, the stride never
  // matters.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(pixels.size()), 1);
  // The flush before writing raw data and the mark_dirty after it keep cairo consistent with the
  // direct writes.
  cairo_surface_flush(surface);
  uint32_t* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  for (size_t i = 0; i < pixels.size(); i++) {
    const Pixel& p = pixels[i];
    // Premultiplies with rounding. Example: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    auto pre = [&](int c) { return uint32_t((c * p.alpha + 127) / 255); };
    row[i] = (uint32_t(p.alpha) << 24) | (pre(p.red) << 16) | (pre(p.green) << 8) | pre(p.blue);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// A surface with far more than 255 colours, magenta shades among them.
cairo_surface_t* rainbowSurface() {
  std::vector<Pixel> pixels;
  for (int i = 0; i < 4000; i++)
    pixels.push_back({255, (i * 37) % 256, (i / 16) % 256 < 8 ? (i % 9) : (i * 11) % 256, (i * 53) % 256});
  // Adds 200 opaque shades within 12 of the key in red and 10 in blue, with green under 7.
  // Quantize must keep them distinct from entry 0.
  for (int i = 0; i < 200; i++) pixels.push_back({255, 252 - i % 12, i % 7, 252 - i % 10});
  return rowSurface(pixels);
}

int distanceToKey(const IndexedImage& image, int entry) {
  int dr = image.palette[entry * 3] - artKeyRed, dg = image.palette[entry * 3 + 1] - artKeyGreen,
      db = image.palette[entry * 3 + 2] - artKeyBlue;
  return dr * dr + dg * dg + db * db;
}

// This is 32 units squared, so it can be compared with distanceToKey without taking a square root.
const int nearKey = 32 * 32;

}  // namespace

TEST(Quantize, TransparentAndKeyLikePixels) {
  struct Case {
    const char* what;
    Pixel pixel;
    bool transparent;
  };
  // The coverage threshold lies between alpha 127 (transparent) and 128 (opaque). An opaque pixel
  // painted in the key colour still counts as opaque.
  const Case cases[] = {
      {"clear", {0, 0, 0, 0}, true},
      {"just under half coverage", {127, 200, 40, 40}, true},
      {"half coverage", {128, 200, 40, 40}, false},
      {"the key colour painted opaque", {255, 252, 0, 252}, false},
      {"a near-magenta colour", {255, 248, 6, 250}, false},
      {"a faint pink rim", {200, 240, 20, 245}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second pixel is opaque and far from the key, so every case has at least one ordinary
    // colour.
    cairo_surface_t* surface = rowSurface({c.pixel, {255, 30, 60, 90}});
    IndexedImage image = quantize(surface);
    cairo_surface_destroy(surface);
    ASSERT_EQ(2u, image.pixels.size());
    // Entry 0 must hold the key colour 252, 0, 252 whatever the input.
    EXPECT_EQ(252, image.palette[0]);
    EXPECT_EQ(0, image.palette[1]);
    EXPECT_EQ(252, image.palette[2]);
    // Index 0 is reserved for transparency. Opaque pixels, even key-coloured ones, must map to
    // another entry.
    EXPECT_EQ(c.transparent, image.pixels[0] == 0);
    EXPECT_NE(0, image.pixels[1]);
    for (int entry = 1; entry < 256; entry++) EXPECT_GE(distanceToKey(image, entry), nearKey) << entry;
  }
}

TEST(Quantize, FewColoursStayExactAfterUnpremultiplying) {
  // The alpha-160 pixel is stored premultiplied, for example green 150 becomes (24000 + 127) / 255
  // = 94. It must come back within 1 of its straight colour.
  const std::vector<Pixel> pixels = {{255, 10, 20, 30}, {255, 200, 100, 0}, {160, 100, 150, 50},
                                     {255, 10, 20, 30}, {0, 0, 0, 0},       {255, 255, 255, 255}};
  cairo_surface_t* surface = rowSurface(pixels);
  IndexedImage image = quantize(surface);
  cairo_surface_destroy(surface);
  for (size_t i = 0; i < pixels.size(); i++) {
    // A fully transparent pixel maps to index 0, so its palette colour is not checked.
    if (pixels[i].alpha == 0) continue;
    const uint8_t* c = &image.palette[image.pixels[i] * 3];
    EXPECT_NEAR(pixels[i].red, c[0], 1) << i;
    EXPECT_NEAR(pixels[i].green, c[1], 1) << i;
    EXPECT_NEAR(pixels[i].blue, c[2], 1) << i;
  }
  // Identical input colours must share one index.
  EXPECT_EQ(image.pixels[0], image.pixels[3]);
}

TEST(Quantize, ManyColoursKeepTheKeyUniqueAndAreDeterministic) {
  cairo_surface_t* surface = rainbowSurface();
  IndexedImage first = quantize(surface);
  // Quantizing the same surface twice must give identical palettes and pixels.
  IndexedImage second = quantize(surface);
  cairo_surface_destroy(surface);
  EXPECT_EQ(first.palette, second.palette);
  EXPECT_EQ(first.pixels, second.pixels);
  // The rainbow surface is fully opaque, so no pixel may use the transparent index 0.
  for (uint8_t index : first.pixels) EXPECT_NE(0, index);
  for (int entry = 1; entry < 256; entry++) EXPECT_GE(distanceToKey(first, entry), nearKey) << entry;
}

TEST(Quantize, SurfacesWithoutAlphaAreOpaque) {
  // RGB24 has no alpha channel, so every pixel must come out opaque. The expected palette values
  // are 0.2 × 255 = 51 for red and 0.6 × 255 = 153 for blue.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 2);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
  cairo_paint(cr);
  cairo_destroy(cr);
  IndexedImage image = quantize(surface);
  cairo_surface_destroy(surface);
  for (uint8_t index : image.pixels) {
    ASSERT_NE(0, index);
    EXPECT_NEAR(51, image.palette[index * 3], 1);
    EXPECT_NEAR(153, image.palette[index * 3 + 2], 1);
  }
}

TEST(Quantize, GradientStaysCloseToItsColours) {
  std::vector<Pixel> pixels;
  // These 1024 pixels carry more colours than a palette can hold, so each may only be
  // approximated, within a Euclidean distance of 24.
  for (int i = 0; i < 1024; i++) pixels.push_back({255, i / 4, (i * 3) % 256, 255 - i / 4});
  cairo_surface_t* surface = rowSurface(pixels);
  IndexedImage image = quantize(surface);
  cairo_surface_destroy(surface);
  for (size_t i = 0; i < pixels.size(); i++) {
    const uint8_t* c = &image.palette[image.pixels[i] * 3];
    int dr = c[0] - pixels[i].red, dg = c[1] - pixels[i].green, db = c[2] - pixels[i].blue;
    EXPECT_LT(dr * dr + dg * dg + db * db, 24 * 24) << i;
  }
}

TEST(EncodeBmp, LoadsAsEightBitWithItsPixelsAndKey) {
  // Widths 1, 3, 5 and 17 need BMP row padding, which is why pixels are read back through
  // loaded->pitch.
  for (int width : {1, 3, 4, 5, 17}) {
    SCOPED_TRACE(width);
    IndexedImage image;
    image.width = width;
    image.height = 3;
    image.palette[0] = artKeyRed, image.palette[1] = artKeyGreen, image.palette[2] = artKeyBlue;
    // Entry i gets red i and blue 255 − i, so entry 200 must read back as red 200 and blue 55.
    for (int i = 1; i < 256; i++) image.palette[i * 3] = uint8_t(i), image.palette[i * 3 + 2] = uint8_t(255 - i);
    // Pixel values are (i × 7) mod 256, so index 0 (the key) appears as well, at i = 0.
    for (int i = 0; i < width * 3; i++) image.pixels.push_back(uint8_t((i * 7) % 256));
    std::vector<uint8_t> bytes = encodeBmp(image);

    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(nullptr, loaded) << SDL_GetError();
    EXPECT_EQ(8, loaded->format->BitsPerPixel);
    EXPECT_EQ(width, loaded->w);
    EXPECT_EQ(3, loaded->h);
    ASSERT_NE(nullptr, loaded->format->palette);
    EXPECT_EQ(0u, SDL_MapRGB(loaded->format, artKeyRed, artKeyGreen, artKeyBlue));
    EXPECT_EQ(200, loaded->format->palette->colors[200].r);
    EXPECT_EQ(55, loaded->format->palette->colors[200].b);
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < width; x++)
        EXPECT_EQ(image.pixels[y * width + x], static_cast<uint8_t*>(loaded->pixels)[y * loaded->pitch + x]);
    SDL_FreeSurface(loaded);
  }
}

TEST(EncodeWave, LoadsWithTheMixer) {
  ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
  // Every chunk is converted to 16-bit stereo at 22050 Hz. The sample-by-sample comparison below
  // holds only if no rate conversion takes place.
  ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512)) << Mix_GetError();
  struct Case {
    int channels;
    // Stereo input stays 2 bytes per sample; a mono sample is duplicated into two channels, giving
    // 4 bytes.
    size_t bytesPerSample;  // after the mixer made it stereo
  };
  for (const Case& c : {Case{2, 2}, Case{1, 4}}) {
    SCOPED_TRACE(c.channels);
    Sound sound;
    sound.channels = c.channels;
    // Samples stay within −15000 to 14999, well away from clipping.
    for (int i = 0; i < 2000; i++) sound.samples.push_back(int16_t((i * 331) % 30000 - 15000));
    std::vector<uint8_t> bytes = encodeWave(sound);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(nullptr, chunk) << Mix_GetError();
    EXPECT_EQ(sound.samples.size() * c.bytesPerSample, chunk->alen);
    const int16_t* mixed = reinterpret_cast<const int16_t*>(chunk->abuf);
    // Stereo sample i sits at index i; mono sample i sits at index 2i, the left channel of frame
    // i.
    for (size_t i = 0; i < 50; i++) EXPECT_EQ(sound.samples[i], mixed[i * c.bytesPerSample / 2]) << i;
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
