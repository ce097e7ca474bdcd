/*
 * Tests drawText with fake font sheets whose pixels hold their own coordinates, so each target
 * pixel shows which sheet pixel was copied there. A sheet is 8 cells across and 12 down. Character
 * c uses cell c - 32, at column (c - 32) % 8 and row (c - 32) / 8. TestFonts points the three font
 * globals at these fonts for one test and clears them again afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/scene.h"
#include "support/testsurfaces.h"
#include "ui/bitmaptext.h"

namespace {

// Each sheet pixel holds its own coordinates (plus one, so 0 means "nothing drawn"):
// reading the target tells which sheet pixel landed where.
Uint32 sheetCode(int x, int y) { return static_cast<Uint32>(y * 1024 + x + 1); }

SDL_Surface* codedSheet(int width, int height) {
  SDL_Surface* sheet = makeTrueColourSurface(width, height);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) setPixel(sheet, x, y, sheetCode(x, y));
  }
  return sheet;
}

// The three game fonts with coded sheets of twelve rows, installed for one test.
struct TestFonts {
  BitmapFont klein{39, 33, codedSheet(8 * 39, 12 * 33)};
  BitmapFont mini{19, 16, codedSheet(8 * 19, 12 * 16)};
  BitmapFont sw{19, 16, codedSheet(8 * 19, 12 * 16)};
  SDL_Surface* target = makeTrueColourSurface(400, 100);
  TestFonts() {
    fontbuntklein = &klein;
    fontbuntmini = &mini;
    fontswmini = &sw;
  }
  // The globals are cleared before the sheets are freed, so no global is left pointing at a freed
  // font.
  ~TestFonts() {
    fontbuntklein = fontbuntmini = fontswmini = nullptr;
    for (SDL_Surface* s : {klein.sheet, mini.sheet, sw.sheet, target}) SDL_FreeSurface(s);
  }
};

}  // namespace

TEST(BitmapText, EmptyStringDrawsNothing) {
  TestFonts fonts;
  EXPECT_EQ(0, drawText(fonts.target, 10, 10, "", fontbuntklein, 0));
  for (int y = 0; y < fonts.target->h; y++) {
    for (int x = 0; x < fonts.target->w; x++) ASSERT_EQ(0u, pixelAt(fonts.target, x, y));
  }
}

TEST(BitmapText, NegativeSpacingOverlapsCells) {
  TestFonts fonts;
  char score[16];
  std::snprintf(score, sizeof score, "%06d", 1234);
  // "%06d" gives "001234". With spacing -18 each character advances 39 - 18 = 21 columns, so
  // character i starts at 10 + 21i and the last one at 115.
  EXPECT_EQ(6, drawText(fonts.target, 10, 20, score, fontbuntklein, -18));
  for (int i = 0; i < 6; i++) {
    int code = score[i] - 32;
    Uint32 cellCorner = sheetCode(code % 8 * 39, code / 8 * 33);
    EXPECT_EQ(cellCorner, pixelAt(fonts.target, 10 + 21 * i, 20)) << "character " << i;
  }
  // The last cell keeps its full width.
  EXPECT_EQ(sheetCode(('4' - 32) % 8 * 39 + 38, ('4' - 32) / 8 * 33 + 32),
            pixelAt(fonts.target, 10 + 105 + 38, 20 + 32));
}

// Only the two small font objects are shifted; an equal record elsewhere is not.
TEST(BitmapText, SmallFontsTakeTheirCellsLower) {
  TestFonts fonts;
  // A copy with equal fields but another address; it is expected to draw with no shift.
  BitmapFont lookalike = fonts.sw;
  struct Case {
    const char* name;
    const BitmapFont* font;
    char character;
    int cellX, cellY;
  };
  // The two small fonts take their cells one row lower for '@' and '0' and two rows lower for 'A'
  // and 'z'. The big font and the copy take no shift.
  const Case cases[] = {
      {"A swmini", &fonts.sw, 'A', 1 * 19, 4 * 16 + 2},
      {"@ swmini", &fonts.sw, '@', 0, 4 * 16 + 1},
      {"A buntmini", &fonts.mini, 'A', 1 * 19, 4 * 16 + 2},
      {"0 buntmini", &fonts.mini, '0', 0, 2 * 16 + 1},
      {"z swmini", &fonts.sw, 'z', 2 * 19, 11 * 16 + 2},
      {"A buntklein", &fonts.klein, 'A', 1 * 39, 4 * 33},
      {"@ buntklein", &fonts.klein, '@', 0, 4 * 33},
      {"A lookalike", &lookalike, 'A', 1 * 19, 4 * 16},
  };
  for (const Case& c : cases) {
    // The target is cleared for each case, so an earlier glyph cannot satisfy a later check.
    SDL_FillRect(fonts.target, nullptr, 0);
    const char text[] = {c.character, '\0'};
    EXPECT_EQ(1, drawText(fonts.target, 30, 40, text, c.font, 0)) << c.name;
    EXPECT_EQ(sheetCode(c.cellX, c.cellY), pixelAt(fonts.target, 30, 40)) << c.name;
    // A second point inside the cell, 5 right and 3 down, checks that the whole cell moved rather
    // than only its corner.
    EXPECT_EQ(sheetCode(c.cellX + 5, c.cellY + 3), pixelAt(fonts.target, 35, 43)) << c.name;
  }
}

// Codes outside the sheet draw nothing but still take their place.
TEST(BitmapText, CodesOutsideTheSheetLeaveAGap) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {{"code 200", "1\xC8" "2"}, {"code 128", "1\x80" "2"}, {"code 255", "1\xFF" "2"},
                        {"code 31", "1\x1F" "2"}, {"code 1", "1\x01" "2"}};
  // Each case is "1", one code, then "2". All three characters count. '1' fills columns 10 to 48,
  // the code's 39 columns (49 to 87) stay empty, and '2' starts at 10 + 2 * 39 = 88.
  for (const Case& c : cases) {
    TestFonts fonts;
    EXPECT_EQ(3, drawText(fonts.target, 10, 5, c.text, fontbuntklein, 0)) << c.name;
    EXPECT_EQ(sheetCode(('1' - 32) % 8 * 39 + 38, ('1' - 32) / 8 * 33), pixelAt(fonts.target, 48, 5))
        << c.name;
    for (int y = 0; y < fonts.target->h; y++) {
      for (int x = 49; x < 88; x++) ASSERT_EQ(0u, pixelAt(fonts.target, x, y)) << c.name;
    }
    EXPECT_EQ(sheetCode(('2' - 32) % 8 * 39, ('2' - 32) / 8 * 33), pixelAt(fonts.target, 88, 5))
        << c.name;
  }
}
