/*
 * Turns text pictures built into the program into the byte arrays the rest of the program draws
 * with: two 256-colour palettes with one index per pixel, and two one-bit cursor masks. In each
 * picture one character is one pixel. A colour table maps each character to RGB, and a character's
 * position in that table becomes its palette index. BuiltInArt converts every picture once, in its
 * constructor, and art() holds the single instance, so the first call to any exported accessor
 * builds all six arrays.
 */
#include "shell/builtin_art.h"

#include <cstring>

namespace {

// A symbol and its colour. The entry's position in its array, not the symbol, is the palette index
// written into the pixels, so reordering an array changes both the palette and every index.
struct PaletteColour {
  // Must be unique within one array: paletteIndex takes the first match, so a repeated symbol's
  // later colour would sit in the palette with no pixel using it.
  char symbol;
  Uint8 red, green, blue;
};

// The logo's '.' is the game's colour key; the icon has no key and sits on a night-blue tile.
const PaletteColour logoColours[] = {
    {'.', 252, 0, 252}, {'K', 40, 30, 20},    {'Y', 250, 205, 20},
    {'y', 255, 240, 150}, {'o', 215, 130, 10},
};
// Starts with the logo's five symbols in the same order and with the same colours for 'K', 'Y',
// 'y' and 'o', so those four have indices 1 to 4 in both palettes; index 0 is '.' in each, with a
// different colour.
const PaletteColour iconColours[] = {
    {'.', 30, 40, 90},    {'K', 40, 30, 20},   {'Y', 250, 205, 20}, {'y', 255, 240, 150},
    {'o', 215, 130, 10},  {'H', 170, 110, 50}, {'h', 120, 75, 35},  {'R', 210, 30, 30},
    {'r', 140, 20, 20},
};

// A hard hat and "FEIERABEND", painted on the building's wall.
const char* const logoRows[logoHeight] = {
    "....................................................................................................",
    ".................................KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.........",
    ".................................KYYYYYYYYYYKKYYYYYYYYYYKKYYYYYYYYYYKKYYYYYYYYYYKKYYYYYYYYK.........",
    ".................................KYYYYYYYYYYKKYYYYYYYYYYKKYYYYYYYYYYKKYYYYYYYYYYKKYYYYYYYYKKK.......",
    ".................................KYYKKKKKKKKKKYYKKKKKKKKKKKKKKYYKKKKKKYYKKKKKKKKKKYYKKKKKKYYK.......",
    "...........KKKKKKKK..............KYYKKKKKKK..KYYKKKKKKK......KYYK....KYYKKKKKKK..KYYKKKKKKYYK.......",
    "........KKKKYYooYYKKKK...........KYYYYYYYYK..KYYYYYYYYK......KYYK....KYYYYYYYYK..KYYYYYYYYKKK.......",
    ".......KKYYYYYooYYYYYKK..........KYYYYYYYYK..KYYYYYYYYK......KYYK....KYYYYYYYYK..KYYYYYYYYK.........",
    "......KKYYYYYYooYYYYYYKK.........KYYKKKKKKK..KYYKKKKKKK......KYYK....KYYKKKKKKK..KYYKKYYKKK.........",
    ".....KKYYyyYYYooYYYYYYoKK........KooK........KooK............KooK....KooK........KooKKooKKK.........",
    "....KKYYyyyYYYooYYYYYYooKK.......KooK........KooK............KooK....KooK........KooKKKKooK.........",
    "....KYYyyyyYYYooYYYYYYoooK.......KooK........KooKKKKKKKKKKKKKKooKKKKKKooKKKKKKKKKKooK..KooKKK.......",
    "...KKYYyyyyYYYooYYYYYYoooKK......KooK........KooooooooooKKooooooooooKKooooooooooKKooK..KKKooK.......",
    "...KYYyyyyyYYYooYYYYYYooooK......KooK........KooooooooooKKooooooooooKKooooooooooKKooK....KooK.......",
    "..KKYyyyyyyYYYooYYYYYYooooKK.....KKKK........KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK....KKKK.......",
    "..KYYyyyyyyYYYooYYYYYYoooooK.......KKKKKKKK..KKKKKKKKKK..KKKKKKKKKKKKKKKK....KKKKKKKKKKKKKK.........",
    "..KYYYYYYYYYYYooYYYYYYoooooK.......KYYYYYYK..KYYYYYYYYK..KYYYYYYYYYYKKYYK....KYYKKYYYYYYYYK.........",
    "..KYYYYYYYYYYYooYYYYYYoooooK.....KKKYYYYYYKKKKYYYYYYYYKKKKYYYYYYYYYYKKYYKKK..KYYKKYYYYYYYYKKK.......",
    "KKKYYYYYYYYYYYooYYYYYYoooooKKKK..KYYKKKKKKYYKKYYKKKKKKYYKKYYKKKKKKKKKKYYYYK..KYYKKYYKKKKKKYYK.......",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK..KYYK....KYYKKYYKKKKKKYYKKYYKKKKKKK..KYYYYKKKKYYKKYYK....KYYK.......",
    "KYYYYYYYYYYYYYYYYYYYYYYYYYYYYYK..KYYK....KYYKKYYYYYYYYKKKKYYYYYYYYK..KYYKKYYKKYYKKYYK....KYYK.......",
    "KoooooooooooooooooooooooooooooK..KYYKKKKKKYYKKYYYYYYYYKKKKYYYYYYYYK..KYYKKYYKKYYKKYYK....KYYK.......",
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK..KYYYYYYYYYYKKYYKKKKKKYYKKYYKKKKKKK..KYYKKKKYYYYKKYYK....KYYK.......",
    ".................................KooooooooooKKooK....KooKKooK........KooK..KooooKKooK....KooK.......",
    ".................................KooKKKKKKooKKooK....KooKKooK........KooK..KKKooKKooK....KooK.......",
    ".................................KooK....KooKKooKKKKKKooKKooKKKKKKKKKKooK....KooKKooKKKKKKooK.......",
    ".................................KooK....KooKKooooooooKKKKooooooooooKKooK....KooKKooooooooKKK.......",
    ".................................KooK....KooKKooooooooK..KooooooooooKKooK....KooKKooooooooK.........",
    ".................................KKKK....KKKKKKKKKKKKKK..KKKKKKKKKKKKKKKK....KKKKKKKKKKKKKK.........",
    "....................................................................................................",
};

// The site's hard hat on a plunger.
const char* const iconRows[iconSize] = {
    "................................",
    "............KKKKKKKK............",
    "..........KKKYYYYYYKKK..........",
    "........KKKYYYYooYYYYKKK........",
    ".......KKYYYYYYooYYYYYoKK.......",
    ".......KYYyyYYYooYYYYYooK.......",
    "......KKYyyyYYYooYYYYYooKK......",
    ".....KKYYyyyYYYooYYYYYoooKK.....",
    ".....KYYyyyyYYYooYYYYYooooK.....",
    ".....KYYyyyyYYYooYYYYYooooK.....",
    ".....KYyyyyyYYYooYYYYYooooK.....",
    ".....KYYYYYYYYYooYYYYYooooK.....",
    "..KKKKYYYYYYYYYooYYYYYooooKKKK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KooooooooooooooooooooooooooK..",
    "..KKKKKKKKKKKKKHhKKKKKKKKKKKKK..",
    "..............KHhK..............",
    "..............KHhK..............",
    "..............KHhK..............",
    "..............KHhK..............",
    "..............KHhK..............",
    "..............KHhK..............",
    "............KKKHhKKK............",
    "...........KKRRRRrrKK...........",
    "..........KKRRRRRRrrKK..........",
    ".........KKRRRRRRRRrrKK.........",
    "........KKRRRRRRRRRRrrKK........",
    "........KRRRRRRRRRRRRrrK........",
    ".......KKRRRRRRRRRRRRrrKK.......",
    ".......KrrrrrrrrrrrrrrrrK.......",
    ".......KKKKKKKKKKKKKKKKKK.......",
};

// 'X' marks a white pixel, '.' a transparent one.
const char* const swatterRows[cursorSize] = {
    "................................",
    ".............XXXXXXXXXXXXXXXXX..",
    "............X..X..X..X..X..X..X.",
    "............X..X..X..X..X..X..X.",
    "............XXXXXXXXXXXXXXXXXXX.",
    "............X..X..X..X..X..X..X.",
    "............X..X..X..X..X..X..X.",
    "............XXXXXXXXXXXXXXXXXXX.",
    "............X..X..X..X..X..X..X.",
    "............X..X..X..X..X..X..X.",
    "............XXXXXXXXXXXXXXXXXXX.",
    "............X..X..X..X..X..X..X.",
    "............X..X..X..X..X..X..X.",
    "............XXXXXXXXXXXXXXXXXXX.",
    "............X..X..X..X..X..X..X.",
    "............X..X..X..X..X..X..X.",
    "............XXXXXXXXXXXXXXXXXXX.",
    "............X..X..X..X..X..X..X.",
    "............X..X..X..X..X..X..X.",
    ".............XXXXXXXXXXXXXXXXX..",
    "...........XXX..................",
    "..........XXX...................",
    ".........XXX....................",
    "........XXX.....................",
    ".......XXX......................",
    "......XXX.......................",
    ".....XXX........................",
    "....XXX.........................",
    "...XXX..........................",
    "..XXX...........................",
    ".XXX............................",
    "................................",
};

// Each row needs at least cursorSize characters. fillMask reads 32 per row and sets a bit only for
// 'X', so any other character, not just '.', leaves the pixel transparent.
const char* const crosshairRows[cursorSize] = {
    "XXX..........................XXX",
    "XXXX........................XXXX",
    "XXXXX......................XXXXX",
    ".XXXXX....................XXXXX.",
    "..XXXXX..................XXXXX..",
    "...XXXXX................XXXXX...",
    "....XXXXX..............XXXXX....",
    ".....XXXXX............XXXXX.....",
    "......XXXXX..........XXXXX......",
    ".......XXXXX........XXXXX.......",
    "........XXXXX......XXXXX........",
    ".........XXXXX....XXXXX.........",
    "..........XXXXX..XXXXX..........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..........XXXXX..XXXXX..........",
    ".........XXXXX....XXXXX.........",
    "........XXXXX......XXXXX........",
    ".......XXXXX........XXXXX.......",
    "......XXXXX..........XXXXX......",
    ".....XXXXX............XXXXX.....",
    "....XXXXX..............XXXXX....",
    "...XXXXX................XXXXX...",
    "..XXXXX..................XXXXX..",
    ".XXXXX....................XXXXX.",
    "XXXXX......................XXXXX",
    "XXXX........................XXXX",
    "XXX..........................XXX",
};

// Writes a full palette of 256 three-byte entries from a short colour table. count comes from the
// array type, so adding an entry needs no other change, but it must stay at most 256, since entry
// i goes to byte i * 3 of a paletteBytes buffer.
template <size_t count>
void fillPalette(Uint8* palette, const PaletteColour (&colours)[count]) {
  // Cleared first because only count entries are written: with the nine icon colours, bytes 0 to
  // 26 get colours and bytes 27 to 767 stay zero.
  std::memset(palette, 0, paletteBytes);
  for (size_t i = 0; i < count; i++) {
    palette[i * 3] = colours[i].red;
    palette[i * 3 + 1] = colours[i].green;
    palette[i * 3 + 2] = colours[i].blue;
  }
}

// Linear search, run once per pixel, but only while art() builds its single instance.
template <size_t count>
Uint8 paletteIndex(char symbol, const PaletteColour (&colours)[count]) {
  for (size_t i = 0; i < count; i++) {
    if (colours[i].symbol == symbol) return static_cast<Uint8>(i);
  }
  // A symbol missing from the table falls back to index 0, the '.' entry, so it draws like the
  // background instead of failing.
  return 0;
}

// Row-major, one byte per pixel: pixel (x, y) lands at y * width + x, so x 5 in row 2 of the
// 100-wide logo goes to byte 205. Each row string must hold at least width characters.
template <size_t count>
void fillPixels(Uint8* pixels, const char* const* rows, int width, int height,
                const PaletteColour (&colours)[count]) {
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) pixels[y * width + x] = paletteIndex(rows[y][x], colours);
  }
}

// Packs one bit per pixel, most significant bit first, four bytes per 32-pixel row, as SDL cursor
// masks are laid out. Example: an 'X' at x 13 in row 1 sets byte 1 * 32 / 8 + 13 / 8 = 5, bit 0x80
// >> 5 = 0x04.
void fillMask(Uint8* mask, const char* const* rows) {
  // Bits are only ORed in below, so every pixel not marked 'X' must already read as 0.
  std::memset(mask, 0, cursorPlaneBytes);
  for (int y = 0; y < cursorSize; y++) {
    for (int x = 0; x < cursorSize; x++) {
      if (rows[y][x] == 'X') mask[y * cursorSize / 8 + x / 8] |= static_cast<Uint8>(0x80 >> (x % 8));
    }
  }
}

struct BuiltInArt {
  Uint8 logoPalette[paletteBytes];
  Uint8 logoPixels[logoWidth * logoHeight];
  Uint8 iconPalette[paletteBytes];
  Uint8 iconPixels[iconSize * iconSize];
  Uint8 swatterMask[cursorPlaneBytes];
  Uint8 crosshairMask[cursorPlaneBytes];

  BuiltInArt() {
    fillPalette(logoPalette, logoColours);
    fillPixels(logoPixels, logoRows, logoWidth, logoHeight, logoColours);
    fillPalette(iconPalette, iconColours);
    fillPixels(iconPixels, iconRows, iconSize, iconSize, iconColours);
    fillMask(swatterMask, swatterRows);
    fillMask(crosshairMask, crosshairRows);
  }
};

// The function-local static is built on the first call, which C++ makes thread-safe, and lives
// until the program ends. The arrays are therefore complete whenever any accessor runs, even
// during another file's static initialisation.
const BuiltInArt& art() {
  static const BuiltInArt built;
  return built;
}

}  // namespace

// The empty initialiser zeroes all 128 bytes, so this plane needs no construction.
const Uint8 cursorDataPlane[cursorPlaneBytes] = {};

// Each accessor goes through art(). Whichever one is called first builds all six arrays, and every
// call returns the same pointer into static storage, which callers must not free.
const Uint8* logoPalette() { return art().logoPalette; }
const Uint8* logoPixels() { return art().logoPixels; }
const Uint8* iconPalette() { return art().iconPalette; }
const Uint8* iconPixels() { return art().iconPixels; }
const Uint8* swatterMask() { return art().swatterMask; }
const Uint8* crosshairMask() { return art().crosshairMask; }
