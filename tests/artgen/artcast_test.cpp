#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "artgen/rooms.h"

namespace {

const uint8_t keyIndex = 0;

const ArtBook& castBook() {
  static ArtBook book = [] {
    ArtBook b;
    registerCastArt(b);
    return b;
  }();
  return book;
}

std::string frame(const std::string& series, int k) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%02d.bmp", series.c_str(), k);
  return name;
}

bool opaque(const IndexedImage& image, int x, int y) { return image.pixels[y * image.width + x] != keyIndex; }

struct Extent {
  int left, right, top, bottom;  // of the opaque pixels, inclusive
};

Extent opaqueExtent(const IndexedImage& image) {
  Extent e{image.width, -1, image.height, -1};
  for (int y = 0; y < image.height; y++)
    for (int x = 0; x < image.width; x++)
      if (opaque(image, x, y)) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

int keyPixels(const IndexedImage& image) {
  int count = 0;
  for (uint8_t p : image.pixels) count += p == keyIndex;
  return count;
}

std::vector<std::string> heroFrames() {
  const std::pair<const char*, int> series[] = {{"zboese", 3},   {"zrennt", 10},   {"zkhit", 7},
                                                {"zpschuss", 4}, {"zkschuss", 2},  {"zkschussr", 2},
                                                {"zkschussl", 2}};
  std::vector<std::string> names;
  for (const auto& s : series)
    for (int k = 1; k <= s.second; k++) names.push_back(frame(s.first, k));
  return names;
}

}  // namespace

// The game mirrors the hero's frames and swaps between them in place, so every frame must have
// one size, nothing cut off at its edges, his boots at the bottom (a running stride may lift him
// a little) and his standing body centred.
TEST(CastArt, HeroFramesShareOneSizeAndStandOnTheBottomRow) {
  IndexedImage standing = castBook().makeIndexed("zboese01.bmp");
  for (const std::string& name : heroFrames()) {
    SCOPED_TRACE(name);
    IndexedImage image = castBook().makeIndexed(name);
    EXPECT_EQ(image.width, standing.width);
    EXPECT_EQ(image.height, standing.height);
    Extent e = opaqueExtent(image);
    EXPECT_GE(e.bottom, image.height - 4);
    EXPECT_GT(e.left, 0);
    EXPECT_LT(e.right, image.width - 1);
    EXPECT_GT(e.top, 0);
  }
  Extent body = opaqueExtent(standing);
  EXPECT_NEAR((body.left + body.right) / 2.0, standing.width / 2.0, 6);
}

// Sprites are blitted with the colour key: their surroundings must be transparent.
TEST(CastArt, SpritesHaveTransparentCorners) {
  std::vector<std::string> sprites = heroFrames();
  const std::pair<const char*, int> others[] = {{"vwbus", 3}, {"ballon", 5}, {"hahn", 5},
                                                {"geier", 3}, {"start", 5}};
  for (const auto& s : others)
    for (int k = 1; k <= s.second; k++) sprites.push_back(frame(s.first, k));
  for (const std::string& name : sprites) {
    if (name == "start01.bmp") continue;  // the card is opaque on purpose
    SCOPED_TRACE(name);
    IndexedImage image = castBook().makeIndexed(name);
    EXPECT_FALSE(opaque(image, 0, 0));
    EXPECT_FALSE(opaque(image, image.width - 1, 0));
    EXPECT_GT(keyPixels(image), 0);
  }
}

// A hit on the balloon below row 160 damages the basket: the basket must be there.
TEST(CastArt, BalloonBasketHangsBelowRow160) {
  for (int k = 1; k <= 4; k++) {
    SCOPED_TRACE(k);
    IndexedImage image = castBook().makeIndexed(frame("ballon", k));
    ASSERT_GT(image.height, 180);
    int basket = 0;
    for (int y = 161; y < image.height; y++)
      for (int x = 0; x < image.width; x++) basket += opaque(image, x, y);
    EXPECT_GT(basket, 500);
  }
}

// The intro redraws the card at (217, 72) every step without clearing: the card must be solid
// and the wobbling plunger at (295, 285) must fall inside it, or old frames would show through.
TEST(CastArt, IntroPlungerWobblesInsideTheSolidCard) {
  IndexedImage card = castBook().makeIndexed("start01.bmp");
  EXPECT_EQ(keyPixels(card), 0);
  for (int k = 3; k <= 5; k++) {
    SCOPED_TRACE(k);
    IndexedImage wobble = castBook().makeIndexed(frame("start", k));
    EXPECT_LE(295 + wobble.width, 217 + card.width);
    EXPECT_LE(285 + wobble.height, 72 + card.height);
  }
}

// Full-screen pictures are drawn without a visible key; the lit buttons must cover their bands.
TEST(CastArt, ScreensFillTheWindowAndButtonsCoverTheirBands) {
  for (const char* name : {"intro1.bmp", "abspann.bmp"}) {
    SCOPED_TRACE(name);
    IndexedImage image = castBook().makeIndexed(name);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(keyPixels(image), 0);
  }
  struct Button {
    const char* name;
    int x, y;        // where the menu draws it
    int top, bottom; // the part of its hover band that the plain sign fills
  };
  const Button buttons[] = {{"button1.bmp", 15, 17, 19, 45}, {"button2.bmp", 14, 49, 51, 77},
                            {"button3.bmp", 14, 81, 85, 109}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    IndexedImage image = castBook().makeIndexed(b.name);
    for (int y = b.top; y <= b.bottom; y++)
      for (int x = 17; x <= 217; x++) ASSERT_TRUE(opaque(image, x - b.x, y - b.y)) << x << "," << y;
  }
}

// The archive holds some frames twice, each made anew: makers must draw the same every time.
TEST(CastArt, MakingAnEntryTwiceGivesTheSameBytes) {
  for (const char* name : {"hahn01.bmp", "zrennt04.bmp", "intro1.bmp", "ballon05.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(castBook().make(name), castBook().make(name));
  }
}
