#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "artgen/rooms.h"

namespace {

// The scenery pictures loaded the way the game loads them: 8-bit BMPs read by SDL.
class SceneryArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerSceneryArt(book()); }

  static ArtBook& book() {
    static ArtBook scenery;
    return scenery;
  }

  static SDL_Surface* load(const std::string& entry) {
    std::vector<uint8_t> bytes = book().make(entry);
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    EXPECT_NE(nullptr, surface) << entry;
    if (surface) {
      EXPECT_EQ(8, surface->format->BitsPerPixel) << entry;
    }
    return surface;
  }
};

uint8_t pixelAt(SDL_Surface* surface, int x, int y) {
  return static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x];
}

bool isKey(SDL_Surface* surface, int x, int y) {
  const SDL_Color& c = surface->format->palette->colors[pixelAt(surface, x, y)];
  return c.r == artKeyRed && c.g == artKeyGreen && c.b == artKeyBlue;
}

// How far apart two columns are: summed colour distance over all rows, the key counting as far
// from every colour.
double columnDistance(SDL_Surface* surface, int a, int b) {
  double sum = 0;
  for (int y = 0; y < surface->h; y++) {
    if (isKey(surface, a, y) != isKey(surface, b, y)) {
      sum += 3 * 255;
      continue;
    }
    const SDL_Color& p = surface->format->palette->colors[pixelAt(surface, a, y)];
    const SDL_Color& q = surface->format->palette->colors[pixelAt(surface, b, y)];
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  return sum;
}

struct LayerPicture {
  const char* entry;
  int row;  // the screen row the game draws it at
};

const LayerPicture layers[] = {{"himmel.bmp", 0},    {"mauer3.bmp", 264}, {"burginnen.bmp", 161},
                               {"mauer2.bmp", 289},  {"mauer1.bmp", 330}, {"gebuesch.bmp", 425}};

}  // namespace

// The layers are tiled side by side at every camera position, so the last column must run on
// into the first no more abruptly than almost any two neighbouring columns inside the picture.
TEST_F(SceneryArt, LayerPicturesWrapWithoutASeam) {
  for (const LayerPicture& layer : layers) {
    SCOPED_TRACE(layer.entry);
    SDL_Surface* picture = load(layer.entry);
    ASSERT_NE(nullptr, picture);
    ASSERT_GE(picture->w, 640) << "a layer must cover the screen's width";
    std::vector<double> inside;
    for (int x = 0; x + 1 < picture->w; x++) inside.push_back(columnDistance(picture, x, x + 1));
    std::sort(inside.begin(), inside.end());
    double usual = inside[inside.size() * 99 / 100];
    EXPECT_LE(columnDistance(picture, picture->w - 1, 0), usual + 2 * picture->h);
    SDL_FreeSurface(picture);
  }
}

// Sky, parapet wall and walkway front are the opaque backdrop: together they must cover every
// screen row, and no key pixel may open a hole in them.
TEST_F(SceneryArt, BackdropLeavesNoHoleOnScreen) {
  std::vector<bool> covered(480, false);
  for (const char* entry : {"himmel.bmp", "mauer2.bmp", "mauer1.bmp"}) {
    SCOPED_TRACE(entry);
    int row = std::find_if(std::begin(layers), std::end(layers),
                           [&](const LayerPicture& l) { return std::string(l.entry) == entry; })
                  ->row;
    SDL_Surface* picture = load(entry);
    ASSERT_NE(nullptr, picture);
    int holes = 0;
    for (int y = 0; y < picture->h; y++)
      for (int x = 0; x < picture->w; x++) holes += isKey(picture, x, y);
    EXPECT_EQ(0, holes);
    for (int y = row; y < std::min(480, row + picture->h); y++) covered[y] = true;
    SDL_FreeSurface(picture);
  }
  EXPECT_EQ(covered.end(), std::find(covered.begin(), covered.end(), false))
      << "first uncovered row " << (std::find(covered.begin(), covered.end(), false) - covered.begin());
}

// The sun as the frame drawing makes it: the mask keyed on pixel value 1 is blitted onto a copy
// of the gradient keyed on (252, 0, 252); the disc must keep the gradient's colour and
// everything around it must become transparent.
TEST_F(SceneryArt, SunMaskCutsAGradientColouredDisc) {
  SDL_Surface* gradient = load("sonnenfarbe3.bmp");
  SDL_Surface* mask = load("sonnenmaske.bmp");
  ASSERT_NE(nullptr, gradient);
  ASSERT_NE(nullptr, mask);
  EXPECT_GE(gradient->w, 60);
  EXPECT_GE(gradient->h, 335);
  ASSERT_EQ(60, mask->w);
  ASSERT_EQ(60, mask->h);

  SDL_Surface* work = SDL_ConvertSurface(gradient, gradient->format, 0);
  ASSERT_NE(nullptr, work);
  Uint32 key = SDL_MapRGB(work->format, artKeyRed, artKeyGreen, artKeyBlue);
  const SDL_Color& keyColour = work->format->palette->colors[key];
  ASSERT_EQ(artKeyRed, keyColour.r);
  ASSERT_EQ(artKeyGreen, keyColour.g);
  ASSERT_EQ(artKeyBlue, keyColour.b);
  for (int y = 0; y < gradient->h; y++)
    ASSERT_FALSE(isKey(gradient, 0, y)) << "the gradient itself is never transparent, row " << y;

  const int sunRows[] = {0, 140, 275};  // noon, afternoon, sunset
  for (int sy : sunRows) {
    SCOPED_TRACE(sy);
    SDL_SetColorKey(mask, SDL_SRCCOLORKEY, 1);
    SDL_Rect at = {0, Sint16(sy), 0, 0};
    ASSERT_EQ(0, SDL_BlitSurface(mask, nullptr, work, &at));
    int disc = 0;
    for (int y = 0; y < 60; y++)
      for (int x = 0; x < 60; x++) {
        bool inDisc = pixelAt(mask, x, y) == 1;
        disc += inDisc;
        if (inDisc)
          EXPECT_EQ(pixelAt(gradient, x, sy + y), pixelAt(work, x, sy + y));
        else
          EXPECT_EQ(key, pixelAt(work, x, sy + y));
        EXPECT_LE(pixelAt(mask, x, y), 1);
      }
    EXPECT_NEAR(M_PI * 28 * 28, disc, 120) << "a round disc of radius about 28";
    EXPECT_EQ(1, pixelAt(mask, 30, 30));
    EXPECT_EQ(0, pixelAt(mask, 0, 0));
  }

  // pale at noon (top), deep orange-red low down
  const SDL_Color& top = gradient->format->palette->colors[pixelAt(gradient, 0, 0)];
  const SDL_Color& low = gradient->format->palette->colors[pixelAt(gradient, 0, 334)];
  EXPECT_GT(top.g, low.g + 80);
  EXPECT_GT(top.b, low.b + 80);
  EXPECT_GE(low.r, 200);
  SDL_FreeSurface(work);
  SDL_FreeSurface(gradient);
  SDL_FreeSurface(mask);
}

// Little visitors climb where the floor's ladders stand and walk in front of the floor's wall:
// the ladder pictures draw only near their side, and all floor pictures share the floor's size.
TEST_F(SceneryArt, FloorLaddersStandWhereTheClimbersClimb) {
  SDL_Surface* floorPicture = load("geruest.bmp");
  ASSERT_NE(nullptr, floorPicture);
  struct Case {
    const char* entry;
    int firstColumn, lastColumn;
  };
  const Case cases[] = {{"leiterkleinlinks.bmp", 6, 30}, {"leiterkleinrechts.bmp", 102, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SDL_Surface* ladder = load(c.entry);
    ASSERT_NE(nullptr, ladder);
    EXPECT_EQ(floorPicture->w, ladder->w);
    EXPECT_LE(ladder->h + 8, floorPicture->h) << "drawn 8 rows down, it must stay inside the floor";
    int drawn = 0, stray = 0;
    for (int y = 0; y < ladder->h; y++)
      for (int x = 0; x < ladder->w; x++) {
        if (isKey(ladder, x, y)) continue;
        ++drawn;
        stray += x < c.firstColumn || x > c.lastColumn;
      }
    EXPECT_GT(drawn, 60);
    EXPECT_EQ(0, stray);
    SDL_FreeSurface(ladder);
  }
  SDL_Surface* poles = load("gerueststangen.bmp");
  ASSERT_NE(nullptr, poles);
  EXPECT_EQ(floorPicture->w, poles->w);
  EXPECT_EQ(floorPicture->h, poles->h);
  SDL_FreeSurface(poles);
  SDL_FreeSurface(floorPicture);
}

// Frames of one animation are shown at one position, so each series keeps one size.
TEST_F(SceneryArt, EveryFrameOfASeriesHasTheSameSize) {
  struct Series {
    const char* name;
    int first, last;
  };
  const Series series[] = {{"wolke", 0, 3},      {"mkschlauch", 1, 3}, {"mkpfeife", 1, 7},
                           {"mkrad", 1, 4},      {"mkflamme", 1, 4},   {"mkschorn", 1, 4},
                           {"rauch", 1, 5},      {"mkanone", 2, 3},    {"muni", 1, 6},
                           {"mkmano", 1, 4}};
  for (const Series& s : series) {
    SCOPED_TRACE(s.name);
    int width = -1, height = -1;
    for (int frame = s.first; frame <= s.last; frame++) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "%s%02d.bmp", s.name, frame);
      SDL_Surface* picture = load(entry);
      ASSERT_NE(nullptr, picture) << entry;
      if (width < 0) {
        width = picture->w;
        height = picture->h;
      }
      EXPECT_EQ(width, picture->w) << entry;
      EXPECT_EQ(height, picture->h) << entry;
      SDL_FreeSurface(picture);
    }
  }
}
