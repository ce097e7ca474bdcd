#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/scaler.h"
#include "state/gamenumbers.h"

namespace {

const Uint16 barColour = 0xBEEF;

// Every pixel differs from its right and its lower neighbour, so the runs of one colour on the
// output give back the picture's rows and columns in order.
Uint16 pictureValue(int x, int y) { return static_cast<Uint16>(x * 31 + y * 17); }

SDL_Surface* makePicture() {
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, screenWidth, screenHeight, 16, 0xF800, 0x07E0, 0x1F, 0);
  for (int y = 0; y < screenHeight; y++) {
    for (int x = 0; x < screenWidth; x++) {
      static_cast<Uint16*>(picture->pixels)[y * picture->pitch / 2 + x] = pictureValue(x, y);
    }
  }
  return picture;
}

Uint16 at(SDL_Surface* surface, int x, int y) {
  return static_cast<Uint16*>(surface->pixels)[y * surface->pitch / 2 + x];
}

struct ColourRun {
  Uint16 value;
  int length;
};

// The runs of equal pixels along a row or a column of the output, from `from` for `count` pixels.
std::vector<ColourRun> runs(SDL_Surface* output, int fixed, int from, int count, bool alongRow) {
  std::vector<ColourRun> found;
  for (int i = from; i < from + count; i++) {
    Uint16 value = alongRow ? at(output, i, fixed) : at(output, fixed, i);
    if (!found.empty() && found.back().value == value) {
      found.back().length++;
    } else {
      found.push_back({value, 1});
    }
  }
  return found;
}

struct ScaleCase {
  const char* name;
  int outputWidth, outputHeight;
  bool fill;
  int placeX, placeY, placeWidth, placeHeight;
  int shortestRun, longestRun;  // output pixels per picture pixel
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

PicturePlace placeOf(const ScaleCase& c) {
  return c.fill ? placeFilling(c.outputWidth, c.outputHeight)
                : placeAtScale(c.outputWidth, c.outputHeight, largestWholeScale(c.outputWidth, c.outputHeight));
}

class Scaler : public ::testing::TestWithParam<ScaleCase> {};

}  // namespace

// Every output pixel inside the place is a copy of one picture pixel, each picture pixel covers
// a block of the output of the case's sizes in the picture's own order, and the bars around the
// place are left alone.
TEST_P(Scaler, CopiesEveryPicturePixelIntoItsBlock) {
  const ScaleCase& c = GetParam();
  PicturePlace place = placeOf(c);
  ASSERT_EQ(c.placeX, place.x);
  ASSERT_EQ(c.placeY, place.y);
  ASSERT_EQ(c.placeWidth, place.width);
  ASSERT_EQ(c.placeHeight, place.height);

  SDL_Surface* picture = makePicture();
  SDL_Surface* output = SDL_CreateRGBSurface(SDL_SWSURFACE, c.outputWidth, c.outputHeight, 16, 0xF800, 0x07E0, 0x1F, 0);
  SDL_FillRect(output, nullptr, barColour);
  scalePicture(picture, output, place);

  for (int oy = place.y; oy < place.y + place.height; oy += 7) {
    std::vector<ColourRun> row = runs(output, oy, place.x, place.width, true);
    ASSERT_EQ(static_cast<size_t>(screenWidth), row.size()) << "output row " << oy;
    int pictureY = -1;
    for (int y = 0; y < screenHeight && pictureY < 0; y++) {
      if (pictureValue(0, y) == row[0].value) pictureY = y;
    }
    ASSERT_GE(pictureY, 0);
    for (int x = 0; x < screenWidth; x++) {
      ASSERT_EQ(pictureValue(x, pictureY), row[x].value) << "output row " << oy << ", picture column " << x;
      ASSERT_GE(row[x].length, c.shortestRun);
      ASSERT_LE(row[x].length, c.longestRun);
    }
  }
  for (int ox = place.x; ox < place.x + place.width; ox += 11) {
    std::vector<ColourRun> column = runs(output, ox, place.y, place.height, false);
    ASSERT_EQ(static_cast<size_t>(screenHeight), column.size()) << "output column " << ox;
    for (const ColourRun& run : column) {
      ASSERT_GE(run.length, c.shortestRun);
      ASSERT_LE(run.length, c.longestRun);
    }
  }
  for (int oy = 0; oy < c.outputHeight; oy += 5) {
    for (int ox = 0; ox < c.outputWidth; ox++) {
      bool inside = ox >= place.x && ox < place.x + place.width && oy >= place.y && oy < place.y + place.height;
      if (!inside) {
        ASSERT_EQ(barColour, at(output, ox, oy)) << ox << "," << oy;
      }
    }
  }
  SDL_FreeSurface(output);
  SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, Scaler,
    ::testing::Values(ScaleCase{"Window1x", 640, 480, false, 0, 0, 640, 480, 1, 1},
                      ScaleCase{"Window2x", 1280, 960, false, 0, 0, 1280, 960, 2, 2},
                      ScaleCase{"Window3x", 1920, 1440, false, 0, 0, 1920, 1440, 3, 3},
                      ScaleCase{"FullScreen1080", 1920, 1080, false, 320, 60, 1280, 960, 2, 2},
                      ScaleCase{"Fill1080", 1920, 1080, true, 240, 0, 1440, 1080, 2, 3},
                      ScaleCase{"FillPortrait", 800, 1280, true, 0, 340, 800, 600, 1, 2}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// A part shown on its own (the reveal's tiles) is drawn exactly as the whole picture would be
// there, and nothing around it changes.
TEST(ScalerArea, DrawsOnlyThePartAsTheWholeWould) {
  SDL_Surface* picture = makePicture();
  for (bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "fill" : "whole multiple");
    PicturePlace place = fill ? placeFilling(1920, 1080) : placeAtScale(1920, 1080, 2);
    SDL_Surface* whole = SDL_CreateRGBSurface(SDL_SWSURFACE, 1920, 1080, 16, 0xF800, 0x07E0, 0x1F, 0);
    SDL_Surface* part = SDL_CreateRGBSurface(SDL_SWSURFACE, 1920, 1080, 16, 0xF800, 0x07E0, 0x1F, 0);
    SDL_FillRect(part, nullptr, barColour);
    scalePicture(picture, whole, place);
    SDL_Rect area = {80, 60, 40, 30};
    scalePictureArea(picture, part, place, area);
    SDL_Rect shown = outputAreaOf(place, area);
    for (int oy = 0; oy < 1080; oy++) {
      for (int ox = 0; ox < 1920; ox++) {
        bool inside = ox >= shown.x && ox < shown.x + shown.w && oy >= shown.y && oy < shown.y + shown.h;
        ASSERT_EQ(inside ? at(whole, ox, oy) : barColour, at(part, ox, oy)) << ox << "," << oy;
      }
    }
    // The part's output rectangle holds exactly the area's picture pixels.
    int left, top, right, bottom;
    outputToPicture(place, shown.x, shown.y, &left, &top);
    outputToPicture(place, shown.x + shown.w - 1, shown.y + shown.h - 1, &right, &bottom);
    EXPECT_EQ(area.x, left);
    EXPECT_EQ(area.y, top);
    EXPECT_EQ(area.x + area.w - 1, right);
    EXPECT_EQ(area.y + area.h - 1, bottom);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(part);
  }
  SDL_FreeSurface(picture);
}

struct PointerCase {
  const char* name;
  int outputWidth, outputHeight;
  bool fill;
  int outputX, outputY;
  int pictureX, pictureY;
};
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerMapping : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerMapping, LandsOnThePicturePixelUnderIt) {
  const PointerCase& c = GetParam();
  PicturePlace place = c.fill ? placeFilling(c.outputWidth, c.outputHeight)
                              : placeAtScale(c.outputWidth, c.outputHeight,
                                             largestWholeScale(c.outputWidth, c.outputHeight));
  int x = -1, y = -1;
  outputToPicture(place, c.outputX, c.outputY, &x, &y);
  EXPECT_EQ(c.pictureX, x);
  EXPECT_EQ(c.pictureY, y);
}

// A click on the black bars counts at the nearest edge of the picture.
INSTANTIATE_TEST_SUITE_P(
    Places, PointerMapping,
    ::testing::Values(PointerCase{"Window1xCorner", 640, 480, false, 639, 479, 639, 479},
                      PointerCase{"Window2xTopLeft", 1280, 960, false, 1, 1, 0, 0},
                      PointerCase{"Window2xSecondPixel", 1280, 960, false, 2, 3, 1, 1},
                      PointerCase{"Window2xBottomRight", 1280, 960, false, 1279, 959, 639, 479},
                      PointerCase{"Window3xMiddle", 1920, 1440, false, 961, 722, 320, 240},
                      PointerCase{"FullTopLeftOfPicture", 1920, 1080, false, 320, 60, 0, 0},
                      PointerCase{"FullScreenCorner", 1920, 1080, false, 0, 0, 0, 0},
                      PointerCase{"FullLeftBar", 1920, 1080, false, 100, 541, 0, 240},
                      PointerCase{"FullRightBar", 1920, 1080, false, 1919, 541, 639, 240},
                      PointerCase{"FullBottomBar", 1920, 1080, false, 961, 1079, 320, 479},
                      PointerCase{"FillLeftEdge", 1920, 1080, true, 240, 0, 0, 0},
                      PointerCase{"FillRightEdge", 1920, 1080, true, 1679, 1079, 639, 479},
                      PointerCase{"FillRightBar", 1920, 1080, true, 1800, 500, 639, 222},
                      PointerCase{"FillLeftBar", 1920, 1080, true, 0, 1079, 0, 479}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// Putting the pointer over a picture pixel and reading it back gives that pixel, everywhere.
TEST(PointerMappingBack, WarpedPointerReadsBackAsTheSamePixel) {
  for (const PicturePlace& place : {placeAtScale(640, 480, 1), placeAtScale(1280, 960, 2),
                                    placeAtScale(1920, 1080, 2), placeFilling(1920, 1080), placeFilling(1366, 768)}) {
    for (int y = 0; y < screenHeight; y += 3) {
      for (int x = 0; x < screenWidth; x++) {
        int outX, outY, backX, backY;
        pictureToOutput(place, x, y, &outX, &outY);
        outputToPicture(place, outX, outY, &backX, &backY);
        ASSERT_EQ(x, backX) << place.width << "x" << place.height;
        ASSERT_EQ(y, backY) << place.width << "x" << place.height;
      }
    }
  }
}

// The first window: the largest whole multiple that fits, never less than the picture.
TEST(WholeScale, LargestThatFits) {
  EXPECT_EQ(1, largestWholeScale(640, 480));
  EXPECT_EQ(1, largestWholeScale(1279, 1000));
  EXPECT_EQ(2, largestWholeScale(1920, 1080));
  EXPECT_EQ(3, largestWholeScale(2560, 1440));
  EXPECT_EQ(1, largestWholeScale(320, 200));
}

namespace {

struct SmallOutputCase {
  const char* name;
  int outputWidth, outputHeight;
  int placeX, placeY, placeWidth, placeHeight;
};
void PrintTo(const SmallOutputCase& c, std::ostream* os) { *os << c.name; }

class SmallOutput : public ::testing::TestWithParam<SmallOutputCase> {};

}  // namespace

// An output smaller than the picture (a desktop below 640x480) shows the whole picture shrunk
// into it with the picture's shape, and the scaling writes nowhere outside it.
TEST_P(SmallOutput, ShowsTheWholePictureWithinIt) {
  const SmallOutputCase& c = GetParam();
  PicturePlace place = placeAtScale(c.outputWidth, c.outputHeight, largestWholeScale(c.outputWidth, c.outputHeight));
  ASSERT_EQ(c.placeX, place.x);
  ASSERT_EQ(c.placeY, place.y);
  ASSERT_EQ(c.placeWidth, place.width);
  ASSERT_EQ(c.placeHeight, place.height);

  // The output's pixels, and a guard row after them, in a colour no pixel outside the place gets.
  std::vector<Uint16> pixels(static_cast<size_t>(c.outputWidth) * (c.outputHeight + 1), barColour);
  SDL_Surface* output = SDL_CreateRGBSurfaceFrom(pixels.data(), c.outputWidth, c.outputHeight, 16,
                                                 c.outputWidth * 2, 0xF800, 0x07E0, 0x1F, 0);
  SDL_Surface* picture = makePicture();
  scalePicture(picture, output, place);
  for (int y = 0; y <= c.outputHeight; y++) {
    for (int x = 0; x < c.outputWidth; x++) {
      bool inside = x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
      if (!inside) {
        ASSERT_EQ(barColour, pixels[static_cast<size_t>(c.outputWidth) * y + x]) << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(picture);
  SDL_FreeSurface(output);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SmallOutput,
    ::testing::Values(SmallOutputCase{"Wide", 600, 400, 33, 0, 533, 400},
                      SmallOutputCase{"Tiny", 320, 200, 27, 0, 266, 200},
                      SmallOutputCase{"OneColumnShort", 639, 480, 0, 0, 639, 479},
                      SmallOutputCase{"OneRowShort", 640, 479, 1, 0, 638, 479}),
    [](const ::testing::TestParamInfo<SmallOutputCase>& info) { return info.param.name; });
