#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "artgen/rooms.h"

namespace {

struct FontSheetCase {
  const char* entry;
  int cellWidth, cellHeight;
  bool shifted;
  // Distance between neighbouring cells at the tightest spacing the game prints the code with.
  std::function<int(int code)> advance;
};

bool isDigit(int code) { return code >= '0' && code <= '9'; }

const FontSheetCase fontSheets[] = {
    // score "%06d" at -18; "DU HATTEST: %d" at -10
    {"fontbuntklein.bmp", 39, 33, false, [](int code) { return isDigit(code) ? 21 : 29; }},
    // percentage at -8, clock at -9; its letters are never printed next to each other tighter than the other mini font
    {"fontbuntmini.bmp", 19, 16, true,
     [](int code) { return code == '%' ? 11 : isDigit(code) || code == ':' || code == ' ' ? 10 : 14; }},
    // the player's name at -5
    {"fontswmini.bmp", 19, 16, true, [](int) { return 14; }},
};

int readShift(const FontSheetCase& font, int code) { return font.shifted ? (code > 64 ? 2 : 1) : 0; }

}  // namespace

// Every glyph pixel lies where the game reads its cell, clear of the neighbour printed after it
// (one column left free), and every printable character has a glyph.
TEST(InterfaceArt, FontGlyphsFitTheirCells) {
  ArtBook book;
  registerInterfaceArt(book);
  for (const FontSheetCase& font : fontSheets) {
    SCOPED_TRACE(font.entry);
    IndexedImage sheet = book.makeIndexed(font.entry);
    ASSERT_EQ(8 * font.cellWidth, sheet.width);
    ASSERT_GE(sheet.height, 12 * font.cellHeight + (font.shifted ? 2 : 0));

    std::vector<int> owner(sheet.pixels.size(), -1);
    for (int code = 32; code < 128; code++) {
      int left = (code - 32) % 8 * font.cellWidth, top = (code - 32) / 8 * font.cellHeight + readShift(font, code);
      int inkPixels = 0;
      for (int y = top; y < top + font.cellHeight; y++)
        for (int x = left; x < left + font.cellWidth; x++) {
          ASSERT_EQ(-1, owner[y * sheet.width + x]) << "cells overlap at " << x << "," << y;
          if (x < left + font.advance(code) - 1) owner[y * sheet.width + x] = code;
          inkPixels += sheet.pixels[y * sheet.width + x] != 0;
        }
      if (code > 32 && code < 127) {
        EXPECT_GT(inkPixels, 4) << "no glyph for '" << char(code) << "'";
      }
    }
    for (int y = 0; y < sheet.height; y++)
      for (int x = 0; x < sheet.width; x++)
        if (sheet.pixels[y * sheet.width + x] != 0) {
          EXPECT_NE(-1, owner[y * sheet.width + x]) << "glyph pixel outside its cell at " << x << "," << y;
        }
  }
}

TEST(InterfaceArt, WeaponIconsDifferBetweenIdleAndSelected) {
  ArtBook book;
  registerInterfaceArt(book);
  for (const char* weapon : {"mkopf", "puempel", "klatsche"}) {
    SCOPED_TRACE(weapon);
    IndexedImage idle = book.makeIndexed(std::string(weapon) + "1.bmp");
    IndexedImage selected = book.makeIndexed(std::string(weapon) + "2.bmp");
    ASSERT_EQ(idle.width, selected.width);
    ASSERT_EQ(idle.height, selected.height);
    EXPECT_NE(idle.palette, selected.palette);
  }
}
