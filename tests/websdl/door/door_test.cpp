// Checks that the door behaves like SDL 1.2 where the game depends on it.
// The same source builds two ways:
//  - natively against the real SDL 1.2 (run under an X server, keys typed
//    with xdotool), which shows what SDL 1.2 itself does, and
//  - with emcc against the door on SDL 2 (run under node, keys queued as
//    SDL 2 events the way the browser delivers them).
// Both runs must pass the same checks.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef DOOR_WEB
#include <emscripten.h>

#include "door_testhooks.h"
#endif

namespace {

// Tallies of check outcomes across every test; skipped counts only keys the desktop keymap cannot
// type, and main's exit status depends on failed alone.
int passed = 0, failed = 0, skipped = 0;

// Records one check: a pass only bumps the counter, a failure prints "FAIL: " plus the
// printf-style message. The arguments are evaluated either way, so messages may safely call
// SDL_GetError even when the check passes.
void check(bool ok, const char* fmt, ...) {
  if (ok) {
    ++passed;
    return;
  }
  ++failed;
  std::va_list args;
  va_start(args, fmt);
  std::printf("FAIL: ");
  std::vprintf(fmt, args);
  std::printf("\n");
  va_end(args);
}

// --- Reference model of SDL 1.2's 5-6-5 rules ----------------------------------
Uint16 rgb565(unsigned r, unsigned g, unsigned b) {
  // Truncates each 8-bit channel to the 5-6-5 field widths without rounding, e.g. (0x12,0x34,0x56)
  // gives r5=18>>3=2, g6=52>>2=13, b5=86>>3=10, so 2<<11 | 13<<5 | 10 = 0x11AA.
  return Uint16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Reads a 16-bit pixel through the surface pitch, since rows may be padded past w*2 bytes; memcpy
// avoids an unaligned Uint16 access. The surface must expose pixels, so a run-length coded one has
// to be locked first.
Uint16 at16(SDL_Surface* s, int x, int y) {
  Uint16 v;
  std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 2, 2);
  return v;
}

// Writes a 16-bit pixel the same way at16 reads it, honouring the pitch.
void put16(SDL_Surface* s, int x, int y, Uint16 v) {
  std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 2, &v, 2);
}

// Builds a software surface with the screen's 5-6-5 masks, so raw Uint16 pixels can be compared
// directly with rgb565 results.
SDL_Surface* new565(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
}

// --- Video mode -----------------------------------------------------------------
SDL_Surface* testVideoMode() {
  // Asks for the game's mode: 640x480 at 16 bits, full screen, software surface; the checks below
  // pin down the format the game relies on.
  SDL_Surface* screen = SDL_SetVideoMode(640, 480, 16, SDL_HWPALETTE | SDL_FULLSCREEN | SDL_SWSURFACE);
  check(screen != nullptr, "SetVideoMode: %s", SDL_GetError());
  // The later video tests need the screen's format, and main skips them when this returns null.
  if (!screen) return nullptr;
  const SDL_PixelFormat* f = screen->format;
  check(screen->w == 640 && screen->h == 480, "screen size %dx%d", screen->w, screen->h);
  check(f->BitsPerPixel == 16 && f->BytesPerPixel == 2, "screen depth %d/%d", f->BitsPerPixel,
        f->BytesPerPixel);
  check(f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F && f->Amask == 0,
        "screen masks %x %x %x %x", f->Rmask, f->Gmask, f->Bmask, f->Amask);
  // Shifts and losses follow from the masks: Rmask 0xF800 starts at bit 11 and keeps 5 bits, so
  // Rshift 11 and Rloss 8-5=3; green keeps 6 bits, so Gloss 2.
  check(f->Rshift == 11 && f->Gshift == 5 && f->Bshift == 0, "screen shifts");
  check(f->Rloss == 3 && f->Gloss == 2 && f->Bloss == 3, "screen losses");
  check(f->palette == nullptr, "a 16-bit screen has no palette");
  // At least 640 pixels times 2 bytes per row, and rows padded to a multiple of 4 bytes.
  check(screen->pitch >= 1280 && screen->pitch % 4 == 0, "screen pitch %d", screen->pitch);
  check(screen == SDL_GetVideoSurface(), "GetVideoSurface returns the screen");
  return screen;
}

void testColourMapping(SDL_Surface* screen) {
  struct Case {
    Uint8 r, g, b;
  };
  // The (7,3,7) and (8,4,8) cases sit on the truncation boundary: 7>>3 and 3>>2 give 0, while 8>>3
  // and 4>>2 give 1.
  const Case cases[] = {{0, 0, 0}, {255, 255, 255}, {0x12, 0x34, 0x56}, {7, 3, 7}, {8, 4, 8},
                        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0x80, 0x81, 0x7F}};
  for (const Case& c : cases) {
    Uint32 mapped = SDL_MapRGB(screen->format, c.r, c.g, c.b);
    check(mapped == rgb565(c.r, c.g, c.b), "MapRGB(%d,%d,%d) = %x", c.r, c.g, c.b, mapped);
    // GetRGB widens by repeating the top bits into the low ones.
    Uint8 r, g, b;
    SDL_GetRGB(mapped, screen->format, &r, &g, &b);
    // Splits the mapped value back into its 5-, 6- and 5-bit fields to build the expected widened
    // channels.
    unsigned r5 = mapped >> 11, g6 = (mapped >> 5) & 63, b5 = mapped & 31;
    // Example: r5=31 widens to 248|7=255 and r5=2 to 16|0=16; g6=13 widens to 52|0=52, so black
    // and white survive the round trip exactly.
    check(r == ((r5 << 3) | (r5 >> 2)) && g == ((g6 << 2) | (g6 >> 4)) && b == ((b5 << 3) | (b5 >> 2)),
          "GetRGB(%x) = %d,%d,%d", mapped, r, g, b);
  }
}

void testFillRect() {
  SDL_Surface* s = new565(8, 6);
  const Uint16 colour = rgb565(200, 100, 50);
  struct Case {
    SDL_Rect in;
    SDL_Rect clipped;
    bool drawn;
  };
  // Clipping on an 8x6 surface: x=-2,w=5 becomes x=0,w=3 and y=4,h=5 becomes h=2; x=6,w=10 becomes
  // w=2 and y=-3,h=4 becomes y=0,h=1. A rect starting at x=9 keeps x and h and gets w=0.
  const Case cases[] = {
      {{2, 1, 3, 2}, {2, 1, 3, 2}, true},     // inside
      {{-2, 4, 5, 5}, {0, 4, 3, 2}, true},    // over the left and bottom edges
      {{6, -3, 10, 4}, {6, 0, 2, 1}, true},   // over the top and right edges
      {{9, 2, 3, 3}, {9, 2, 0, 3}, false},    // wholly outside: clipped to nothing
  };
  for (const Case& c : cases) {
    // Clears the whole surface first, so every pixel outside the expected rect must read 0.
    SDL_FillRect(s, nullptr, 0);
    // Works on a copy because FillRect writes the clipped rect back into its argument, which the
    // next check compares.
    SDL_Rect r = c.in;
    check(SDL_FillRect(s, &r, colour) == 0, "FillRect result");
    check(r.x == c.clipped.x && r.y == c.clipped.y && r.w == c.clipped.w && r.h == c.clipped.h,
          "FillRect(%d,%d,%d,%d) leaves rect %d,%d,%d,%d", c.in.x, c.in.y, c.in.w, c.in.h, r.x, r.y,
          r.w, r.h);
    int wrong = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        // For the wholly outside case drawn is false, so no pixel may change at all.
        bool inside = c.drawn && x >= c.clipped.x && x < c.clipped.x + c.clipped.w &&
                      y >= c.clipped.y && y < c.clipped.y + c.clipped.h;
        if (at16(s, x, y) != (inside ? colour : 0)) ++wrong;
      }
    check(wrong == 0, "FillRect(%d,%d,%d,%d): %d wrong pixels", c.in.x, c.in.y, c.in.w, c.in.h, wrong);
  }
  // A null rect must cover the whole surface with the raw value 0x1234.
  SDL_FillRect(s, nullptr, 0x1234);
  int wrong = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) wrong += at16(s, x, y) != 0x1234;
  check(wrong == 0, "FillRect(NULL) fills everything");
  SDL_FreeSurface(s);
}

// A 5x4 picture whose pixels are all different, with the key colour at some.
void paintPicture(SDL_Surface* p, Uint16 key) {
  // Key pixels fall where (x+y)%3==0, e.g. (0,0), (2,1), (1,2); others get distinct values, e.g.
  // (1,0) holds 0x0841*2 and (1,1) holds 0x0841*2+0x20.
  for (int y = 0; y < p->h; ++y)
    for (int x = 0; x < p->w; ++x) put16(p, x, y, (x + y) % 3 == 0 ? key : Uint16(0x0841 * (x + 1) + 0x20 * y));
}

void testBlits() {
  // rgb565(255,0,255) is 0xF800|0x001F = 0xF81F, the key colour painted into the picture.
  const Uint16 key = rgb565(255, 0, 255);
  const Uint16 background = rgb565(10, 20, 30);
  SDL_Surface* picture = new565(5, 4);
  paintPicture(picture, key);
  struct Case {
    const char* name;
    bool keyed;
    SDL_Rect src;  // w == 0: whole picture
    Sint16 dx, dy;
    SDL_Rect clipped;  // what the destination rect holds afterwards
  };
  // Dest is 7x6. "past right and top": x 4..8 clips to w=3 and y -1..2 clips to y=0,h=3. "past
  // left": source (1,1,3,3) at x=-1 clips to x=0,w=2. "source starts before": source x=-2,w=4
  // shrinks to 2 columns and pushes the destination right by 2.
  const Case cases[] = {
      {"plain", false, {0, 0, 0, 0}, 1, 1, {1, 1, 5, 4}},
      {"keyed", true, {0, 0, 0, 0}, 1, 1, {1, 1, 5, 4}},
      {"keyed, past right and top", true, {0, 0, 0, 0}, 4, -1, {4, 0, 3, 3}},
      {"keyed, part, past left", true, {1, 1, 3, 3}, -1, 2, {0, 2, 2, 3}},
      {"plain, source starts before the picture", false, {-2, 0, 4, 2}, 0, 0, {2, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    // Flags 0 removes any key left by an earlier case, which lets the unkeyed cases check that
    // both flags are clear afterwards.
    SDL_SetColorKey(picture, c.keyed ? (SDL_SRCCOLORKEY | SDL_RLEACCEL) : 0, c.keyed ? key : 0);
    SDL_Surface* dst = new565(7, 6);
    SDL_FillRect(dst, nullptr, background);
    // The destination rect's w and h are ignored on input; the blit writes the clipped rect back
    // into to.
    SDL_Rect src = c.src, to = {c.dx, c.dy, 0, 0};
    // A source width of 0 in the table means passing null, i.e. the whole picture.
    int result = SDL_BlitSurface(picture, c.src.w ? &src : nullptr, dst, &to);
    check(result == 0, "%s: blit result %d", c.name, result);
    check(to.x == c.clipped.x && to.y == c.clipped.y && to.w == c.clipped.w && to.h == c.clipped.h,
          "%s: dest rect %d,%d,%d,%d", c.name, to.x, to.y, to.w, to.h);
    // Reference: each destination pixel in the clipped rect comes from the
    // source pixel at the same offset, unless it is the key.
    // Clipping moves both sides alike, so a destination pixel always comes
    // from the source pixel at the offset asked for.
    const int offX = (c.src.w ? c.src.x : 0) - c.dx, offY = (c.src.w ? c.src.y : 0) - c.dy;
    // This sits after the first keyed blit, when the picture is already held run-length coded.
    if (c.keyed) {
      // SDL 1.2 now holds the picture run-length coded: no pixels unless
      // locked, as the game's SDL_MUSTLOCK checks expect.
      check(picture->pixels == nullptr, "%s: coded picture hides its pixels", c.name);
    }
    // Locking exposes the coded picture's pixels so at16 can read the reference values.
    SDL_LockSurface(picture);
    int wrong = 0;
    for (int y = 0; y < dst->h; ++y)
      for (int x = 0; x < dst->w; ++x) {
        // Pixels outside the clipped rect must still show the background fill.
        Uint16 want = background;
        if (x >= c.clipped.x && x < c.clipped.x + c.clipped.w && y >= c.clipped.y &&
            y < c.clipped.y + c.clipped.h) {
          Uint16 from = at16(picture, x + offX, y + offY);
          // Key pixels are transparent, so the background remains there.
          if (!(c.keyed && from == key)) want = from;
        }
        if (at16(dst, x, y) != want) ++wrong;
      }
    // Unlocking returns the picture to its coded state, which the checks below then inspect.
    SDL_UnlockSurface(picture);
    check(wrong == 0, "%s: %d wrong pixels", c.name, wrong);
    if (c.keyed) {
      check((picture->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL)) == (SDL_SRCCOLORKEY | SDL_RLEACCEL),
            "%s: flags %x after blit", c.name, picture->flags);
      // SDL_MUSTLOCK must report true so the game's lock-before-access paths take effect.
      check(SDL_MUSTLOCK(picture), "%s: a run-length coded picture must be locked", c.name);
      check(picture->format->colorkey == key, "%s: colour key kept", c.name);
    } else {
      check(!(picture->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL)), "%s: flags %x", c.name,
            picture->flags);
    }
    SDL_FreeSurface(dst);
  }
  // Pixels stay readable under lock after run-length coding.
  SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
  SDL_Surface* dst = new565(7, 6);
  SDL_BlitSurface(picture, nullptr, dst, nullptr);
  SDL_LockSurface(picture);
  // (1,0) is not a key pixel, since (1+0)%3 is 1, so it must still hold 0x0841*(1+1) once decoded
  // under the lock.
  check(picture->pixels != nullptr && at16(picture, 1, 0) == Uint16(0x0841 * 2), "locked pixels readable");
  SDL_UnlockSurface(picture);
  SDL_FreeSurface(dst);
  SDL_FreeSurface(picture);
}

// --- BMP files ------------------------------------------------------------------
void le16(std::vector<Uint8>& v, unsigned x) {
  // Little-endian: low byte first, as BMP and WAV headers store their fields.
  v.push_back(Uint8(x));
  v.push_back(Uint8(x >> 8));
}

void le32(std::vector<Uint8>& v, unsigned x) {
  // A 32-bit field written as two little-endian halves, low half first.
  le16(v, x & 0xFFFF);
  le16(v, x >> 16);
}

// p[3] is widened to unsigned before the 24-bit shift so the top byte never lands in an int's sign
// bit.
unsigned rd32(const Uint8* p) { return p[0] | p[1] << 8 | p[2] << 16 | unsigned(p[3]) << 24; }

struct Rgb {
  Uint8 r, g, b;
};
// Index 2 is magenta, the index keyed out later and the source of the converted key colour.
const Rgb palette[4] = {{0, 0, 0}, {250, 130, 20}, {255, 0, 255}, {17, 200, 99}};
const int bmpW = 5, bmpH = 3;
// Rows listed top first; paletteBmp writes them in reverse, as BMP stores them.
const Uint8 indices[bmpH][bmpW] = {{0, 1, 2, 3, 1}, {2, 2, 3, 0, 1}, {3, 1, 0, 2, 2}};

std::vector<Uint8> paletteBmp() {
  std::vector<Uint8> file;
  // Rows pad to a multiple of 4 bytes: 5 rounds up to 8.
  const int rowBytes = (bmpW + 3) & ~3;
  // Pixel data follows the 14-byte file header, the 40-byte info header and 4 palette entries of 4
  // bytes each: offset 70.
  const unsigned offBits = 14 + 40 + 4 * 4;
  file.push_back('B');
  file.push_back('M');
  // File size is 70 + 8*3 = 94 bytes.
  le32(file, offBits + rowBytes * bmpH);
  le32(file, 0);
  le32(file, offBits);
  // Info header length 40, followed by the width and the positive (bottom-up) height.
  le32(file, 40);
  le32(file, bmpW);
  le32(file, bmpH);  // bottom-up
  // One plane, 8 bits per pixel, then compression 0 and the image size.
  le16(file, 1);
  le16(file, 8);
  le32(file, 0);
  le32(file, rowBytes * bmpH);
  le32(file, 2835);
  le32(file, 2835);
  // The colours-used count limits the palette to 4 entries.
  le32(file, 4);  // colours used
  le32(file, 0);
  // BMP palette entries are stored blue, green, red, then a zero byte.
  for (const Rgb& c : palette) {
    file.push_back(c.b);
    file.push_back(c.g);
    file.push_back(c.r);
    file.push_back(0);
  }
  // Writes the bottom row first, padding each row with zeros to rowBytes.
  for (int y = bmpH - 1; y >= 0; --y)
    for (int x = 0; x < rowBytes; ++x) file.push_back(x < bmpW ? indices[y][x] : 0);
  return file;
}

void testPalettePicture(SDL_Surface* screen) {
  std::vector<Uint8> file = paletteBmp();
  // Passing 1 hands the memory stream to the loader to close.
  SDL_Surface* bmp = SDL_LoadBMP_RW(SDL_RWFromMem(file.data(), int(file.size())), 1);
  check(bmp != nullptr, "LoadBMP_RW: %s", SDL_GetError());
  // The checks below dereference the surface and its palette.
  if (!bmp) return;
  check(bmp->w == bmpW && bmp->h == bmpH && bmp->format->BitsPerPixel == 8, "BMP size and depth");
  check(bmp->format->palette && bmp->format->palette->ncolors == 4, "BMP palette size %d",
        bmp->format->palette ? bmp->format->palette->ncolors : -1);
  int wrong = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_Color& c = bmp->format->palette->colors[i];
    wrong += c.r != palette[i].r || c.g != palette[i].g || c.b != palette[i].b;
  }
  check(wrong == 0, "BMP palette colours");
  wrong = 0;
  // The loaded surface has row 0 at the top, so a match proves the bottom-up rows were flipped.
  for (int y = 0; y < bmpH; ++y)
    for (int x = 0; x < bmpW; ++x)
      wrong += static_cast<Uint8*>(bmp->pixels)[y * bmp->pitch + x] != indices[y][x];
  check(wrong == 0, "BMP indices (rows stored bottom-up)");

  // The game keys out a palette index and converts to the screen format.
  SDL_SetColorKey(bmp, SDL_SRCCOLORKEY | SDL_RLEACCEL, 2);
  SDL_Surface* conv = SDL_ConvertSurface(bmp, screen->format, SDL_SWSURFACE);
  check(conv != nullptr, "ConvertSurface: %s", SDL_GetError());
  if (conv) {
    check(conv->format->BitsPerPixel == 16 && conv->format->Rmask == 0xF800, "converted format");
    wrong = 0;
    for (int y = 0; y < bmpH; ++y)
      for (int x = 0; x < bmpW; ++x) {
        const Rgb& c = palette[indices[y][x]];
        // Conversion copies key pixels as ordinary colours; the key only matters when blitting.
        wrong += at16(conv, x, y) != rgb565(c.r, c.g, c.b);  // key pixels too
      }
    check(wrong == 0, "converted pixels: %d wrong", wrong);
    // The key must be translated from index 2 into the screen colour of palette entry 2,
    // rgb565(255,0,255).
    check((conv->flags & SDL_SRCCOLORKEY) && conv->format->colorkey == rgb565(255, 0, 255),
          "converted key %x flags %x", conv->format->colorkey, conv->flags);
    // The converted surface carries the coding request; coding itself is checked at the end of
    // this block, after a keyed blit.
    check(conv->flags & SDL_RLEACCELOK, "converted keeps run-length request");
    // Conversion must leave the source's own index key unchanged.
    check((bmp->flags & SDL_SRCCOLORKEY) && bmp->format->colorkey == 2, "source key restored");

    const Uint16 background = rgb565(1, 2, 3);
    SDL_Surface* dst = new565(bmpW, bmpH);
    SDL_FillRect(dst, nullptr, background);
    SDL_BlitSurface(conv, nullptr, dst, nullptr);
    wrong = 0;
    for (int y = 0; y < bmpH; ++y)
      for (int x = 0; x < bmpW; ++x) {
        const Rgb& c = palette[indices[y][x]];
        // Index-2 pixels are keyed out, so the background fill stays there.
        Uint16 want = indices[y][x] == 2 ? background : rgb565(c.r, c.g, c.b);
        wrong += at16(dst, x, y) != want;
      }
    check(wrong == 0, "converted keyed blit: %d wrong", wrong);

    // Blitting the 8-bit picture directly: keyed by index, no run-length flag.
    SDL_FillRect(dst, nullptr, background);
    SDL_BlitSurface(bmp, nullptr, dst, nullptr);
    wrong = 0;
    for (int y = 0; y < bmpH; ++y)
      for (int x = 0; x < bmpW; ++x) {
        const Rgb& c = palette[indices[y][x]];
        wrong += at16(dst, x, y) != (indices[y][x] == 2 ? background : rgb565(c.r, c.g, c.b));
      }
    check(wrong == 0, "8-bit keyed blit: %d wrong", wrong);
    // A keyed 8-bit source blitted to 16 bits must not end up flagged as run-length coded.
    check(!(bmp->flags & SDL_RLEACCEL), "8-bit to 16-bit blit is not run-length coded");

    check(conv->pixels == nullptr && SDL_MUSTLOCK(conv), "converted picture run-length coded after a keyed blit");
    // DisplayFormat of the keyed 8-bit picture must match the conversion in pixel (1,0) and in its
    // key.
    SDL_Surface* display = SDL_DisplayFormat(bmp);
    SDL_LockSurface(conv);
    check(display && display->format->BitsPerPixel == 16 && at16(display, 1, 0) == at16(conv, 1, 0) &&
              display->format->colorkey == conv->format->colorkey,
          "DisplayFormat matches ConvertSurface");
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(display);
    SDL_FreeSurface(dst);
    SDL_FreeSurface(conv);
  }

  // SetColors changes what the indices mean for the next conversion.
  SDL_Color black = {0, 0, 0, 0};
  // Replaces palette entry 1 only (first 1, count 1); success returns 1.
  SDL_Color grey[1] = {{128, 128, 128, 0}};
  check(SDL_SetColors(bmp, grey, 1, 1) == 1, "SetColors on a picture");
  // Removes the key so the next conversion is a plain copy.
  SDL_SetColorKey(bmp, 0, 0);
  SDL_Surface* again = SDL_ConvertSurface(bmp, screen->format, SDL_SWSURFACE);
  // Pixel (1,0) holds index 1, so it must now convert to grey.
  check(again && at16(again, 1, 0) == rgb565(128, 128, 128), "new palette used");
  // A 16-bit screen has no palette, so SetColors must report failure with 0.
  check(SDL_SetColors(screen, &black, 0, 1) == 0, "SetColors on a 16-bit screen does nothing");
  SDL_FreeSurface(again);
  SDL_FreeSurface(bmp);
}

// An 8-bit picture blitted again after SDL_SetColors changed its palette or its target's shows
// the new colours: SDL 1.2 makes its colour table anew when either palette changes.
void testBlitsFollowPaletteChanges() {
  // Two 8-bit surfaces and one 16-bit surface, each two pixels wide.
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 8, 0, 0, 0, 0);
  SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 8, 0, 0, 0, 0);
  SDL_Surface* wide = new565(2, 1);
  SDL_Color pictureColours[2] = {{255, 0, 0, 0}, {0, 255, 0, 0}};
  // The target palette contains both picture colours, at indices 1 and 2, plus blue at 3.
  SDL_Color targetColours[4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
  SDL_SetColors(picture, pictureColours, 0, 2);
  SDL_SetColors(target, targetColours, 0, 4);
  // The picture's pixels are index 0 (red) and index 1 (green).
  static_cast<Uint8*>(picture->pixels)[0] = 0;
  static_cast<Uint8*>(picture->pixels)[1] = 1;
  auto blitAndRead = [&](SDL_Surface* to) {
    SDL_BlitSurface(picture, nullptr, to, nullptr);
    // The 16-bit target is read as two 5-6-5 values, the 8-bit one as two palette indices, both
    // joined as "a,b".
    if (to == wide) return std::to_string(at16(wide, 0, 0)) + "," + std::to_string(at16(wide, 1, 0));
    const Uint8* p = static_cast<Uint8*>(to->pixels);
    return std::to_string(p[0]) + "," + std::to_string(p[1]);
  };
  const std::string red565 = std::to_string(rgb565(255, 0, 0)), green565 = std::to_string(rgb565(0, 255, 0));
  const std::string blue565 = std::to_string(rgb565(0, 0, 255));
  struct Step {
    const char* what;
    SDL_Surface* to;
    std::string want;
  };
  // An 8-bit to 8-bit blit maps by colour: red lands on target index 1 and green on 2, giving
  // "1,2".
  const Step first[] = {{"8-bit to 8-bit", target, "1,2"}, {"8-bit to 16-bit", wide, red565 + "," + green565}};
  // With the picture's index 0 now blue, the same pixel must land on target index 3, and on rgb565
  // blue in the 16-bit target.
  const Step afterPictureChange[] = {{"8-bit to 8-bit", target, "3,2"},
                                     {"8-bit to 16-bit", wide, blue565 + "," + green565}};
  // With blue moved to target index 0 and index 3 now white, the first pixel must land on index 0.
  const Step afterTargetChange[] = {{"8-bit to 8-bit", target, "0,2"}};
  auto expect = [&](const char* when, const Step& step) {
    std::string got = blitAndRead(step.to);
    check(got == step.want, "%s blit %s: %s, not %s", step.what, when, got.c_str(), step.want.c_str());
  };
  for (const Step& step : first) expect("at first", step);
  SDL_Color blue = {0, 0, 255, 0};
  // Only the picture's palette changes here; the target keeps its colours.
  SDL_SetColors(picture, &blue, 0, 1);  // the picture's red becomes blue
  for (const Step& step : afterPictureChange) expect("after the picture's palette changed", step);
  SDL_Color white = {255, 255, 255, 0};
  // Blue goes to index 0 before index 3 becomes white, so only one target entry matches blue
  // exactly.
  SDL_SetColors(target, &blue, 0, 1);  // the target's blue moves to index 0
  SDL_SetColors(target, &white, 3, 1);
  for (const Step& step : afterTargetChange) expect("after the target's palette changed", step);
  SDL_FreeSurface(wide);
  SDL_FreeSurface(target);
  SDL_FreeSurface(picture);
}

#ifdef DOOR_WEB
// Headers crafted to wrap the loader's numbers round: each is refused with an error, where SDL 1.2
// itself hands out a surface of nonsense (a negative height, 8-byte pixels in a one-byte format,
// pixels read from the header).
void testHostileBmpHeaders() {
  // One header edit: value is written little-endian over bytes bytes starting at offset at.
  struct Patch {
    size_t at;
    Uint32 value;
    int bytes;
  };
  struct Case {
    const char* what;
    std::vector<Patch> patches;
  };
  // Offsets follow paletteBmp's layout: 10 is the pixel-data offset, 22 the height, 28 bits per
  // pixel, 30 compression, 46 colours used, and 54/58/62 the first bytes after the 40-byte info
  // header, overwritten with masks for the bit-fields compression 3. 0x3FF00000 has 10 set bits.
  const Case cases[] = {
      {"the most negative height", {{22, 0x80000000u, 4}}},
      {"pixels 4 GiB past the header", {{10, 0xFFFFFFF0u, 4}, {46, 0, 4}}},  // any index in the palette
      {"64 bits a pixel", {{28, 64, 2}}},
      {"a red mask of 10 bits", {{28, 32, 2}, {30, 3, 4}, {54, 0x3FF00000u, 4}, {58, 0xFF00, 4}, {62, 0xFF, 4}}},
  };
  for (const Case& c : cases) {
    std::vector<Uint8> file = paletteBmp();
    // The added 256 zero bytes give every depth enough pixel data, so only the patched header can
    // cause a refusal.
    file.resize(file.size() + 256);  // enough pixels for each depth: only the header is at fault
    for (const Patch& patch : c.patches)
      for (int i = 0; i < patch.bytes; ++i) file[patch.at + i] = Uint8(patch.value >> (8 * i));
    SDL_Surface* bmp = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    // Any surface returned fails the check, and its size and depth are printed to show what was
    // built.
    check(bmp == nullptr, "a BMP header with %s is refused (got %dx%d, %d bits)", c.what,
          bmp ? bmp->w : 0, bmp ? bmp->h : 0, bmp ? bmp->format->BitsPerPixel : 0);
    SDL_FreeSurface(bmp);
  }
}
#endif

void testSaveBmp() {
  // A 16-bit surface is saved as 24-bit BGR, channels shifted up without
  // filling the low bits.
  SDL_Surface* s = new565(3, 2);
  // Example: 0xFFFF must save as 248,252,248 rather than 255s, since the low bits are left zero.
  const Uint16 values[2][3] = {{0xFFFF, 0x0841, 0xF800}, {0x07E0, 0x001F, 0x1234}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) put16(s, x, y, values[y][x]);
  // The buffer is prefilled with 0xEE and larger than the file, so only the written length counts.
  std::vector<Uint8> buffer(256, 0xEE);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  // Passing 0 keeps the stream open so its position can give the written size.
  check(SDL_SaveBMP_RW(s, out, 0) == 0, "SaveBMP_RW: %s", SDL_GetError());
  int size = SDL_RWtell(out);
  SDL_RWclose(out);
  // 3 pixels of 3 bytes is 9, rounded up to 12 bytes per row.
  const int row = (3 * 3 + 3) & ~3;
  // Expected size is 54 header bytes plus 2 rows of 12, which is 78.
  check(size == 54 + row * 2, "saved size %d", size);
  check(buffer[0] == 'B' && buffer[1] == 'M' && rd32(&buffer[2]) == unsigned(size) &&
            rd32(&buffer[10]) == 54 && rd32(&buffer[14]) == 40,
        "saved header");
  check((buffer[28] | buffer[29] << 8) == 24, "saved as 24 bits");
  int wrong = 0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // BMP rows are bottom-up, so surface row 0 is the second stored row.
      const Uint8* p = &buffer[54 + (1 - y) * row + x * 3];
      Uint16 v = values[y][x];
      wrong += p[2] != ((v >> 11) << 3) || p[1] != (((v >> 5) & 63) << 2) || p[0] != ((v & 31) << 3);
    }
  check(wrong == 0, "saved pixels: %d wrong", wrong);
  // Reloading reads only the size bytes SaveBMP reported writing.
  SDL_Surface* back = SDL_LoadBMP_RW(SDL_RWFromConstMem(buffer.data(), size), 1);
  check(back && back->format->BitsPerPixel == 24 && back->format->Rmask == 0x00FF0000, "saved BMP loads back");
  if (back) {
    // Top-down row 1, pixel 2 is the 0x1234 sample: its blue field 20 saves as 160 and its red
    // field 2 as 16.
    const Uint8* p = static_cast<Uint8*>(back->pixels) + back->pitch + 2 * 3;
    check(p[0] == ((0x1234 & 31) << 3) && p[2] == ((0x1234 >> 11) << 3), "reloaded pixel");
  }
  SDL_FreeSurface(back);
  SDL_FreeSurface(s);
}

// --- Keys -------------------------------------------------------------------------
struct KeyCase {
  const char* sdl2;  // SDL 2's name of the key (web build)
  const char* x11;   // X keysym name (desktop build, typed with xdotool)
  const char* text;  // what the browser's press types, if anything
  // Expected keysym and unicode of the key-down event; unicode 0 for keys that type no character.
  SDLKey sym;
  Uint16 unicode;
  bool german = false;  // needs a German layout on the desktop
};

// Each press must produce exactly these values under both builds; the last case uses keysym and
// unicode 228.
const KeyCase keyCases[] = {
    {"F11", "F11", nullptr, SDLK_F11, 0},
    {"F12", "F12", nullptr, SDLK_F12, 0},
    {"F1", "F1", nullptr, SDLK_F1, 0},
    {"Home", "Home", nullptr, SDLK_HOME, 0},
    {"End", "End", nullptr, SDLK_END, 0},
    {"PageUp", "Prior", nullptr, SDLK_PAGEUP, 0},
    {"PrintScreen", "Print", nullptr, SDLK_PRINT, 0},
    {"Left", "Left", nullptr, SDLK_LEFT, 0},
    {"Right", "Right", nullptr, SDLK_RIGHT, 0},
    {"Up", "Up", nullptr, SDLK_UP, 0},
    {"Down", "Down", nullptr, SDLK_DOWN, 0},
    {"Space", "space", " ", SDLK_SPACE, 32},
    {"Escape", "Escape", nullptr, SDLK_ESCAPE, 27},
    {"Return", "Return", nullptr, SDLK_RETURN, 13},
    {"Backspace", "BackSpace", nullptr, SDLK_BACKSPACE, 8},
    {"Tab", "Tab", nullptr, SDLK_TAB, 9},
    {"Delete", "Delete", nullptr, SDLK_DELETE, 127},
    {"A", "a", "a", SDLK_a, 'a'},
    {"Q", "q", "q", SDLK_q, 'q'},
    {"X", "x", "x", SDLK_x, 'x'},
    {"Keypad Enter", "KP_Enter", nullptr, SDLK_KP_ENTER, 13},
    {"Keypad +", "KP_Add", "+", SDLK_KP_PLUS, '+'},
    {"Left Shift", "Shift_L", nullptr, SDLK_LSHIFT, 0},
    // A German keyboard's ä key sits where the US quote key is.
    {"'", "adiaeresis", "\xC3\xA4", SDLKey(228), 228, true},
};

// Looks a case up by its SDL 2 name; an unknown name prints and exits with status 2 rather than
// returning a reference to nothing.
const KeyCase& keyCase(const char* sdl2) {
  for (const KeyCase& k : keyCases)
    if (std::strcmp(k.sdl2, sdl2) == 0) return k;
  std::printf("no key case %s\n", sdl2);
  std::exit(2);
}

// Whether this run can type the case's key at all.
bool canType(const KeyCase& k) {
#ifdef DOOR_WEB
  (void)k;
  // The web build queues events directly, so any key in the table can be sent.
  return true;
#else
  // xdotool can only type keys the X server's keymap has.
  return !k.german || std::system("xmodmap -pke | grep -q adiaeresis") == 0;
#endif
}

// On the web a press also queues its text, as a browser sends both; any nonzero hook result fails.
// On the desktop success is xdotool's zero exit status.
bool pressKey(const KeyCase& k, bool down) {
#ifdef DOOR_WEB
  int result = Door_TestPushKey(k.sdl2, down, 0);
  if (down && k.text) result |= Door_TestPushText(k.text);
  return result == 0;
#else
  std::string command = std::string("xdotool ") + (down ? "keydown " : "keyup ") + k.x11;
  return std::system(command.c_str()) == 0;
#endif
}

// Collects the key events of the next moments (other events are skipped).
std::vector<SDL_Event> keyEvents(int ms) {
  // Polls for at most ms milliseconds but stops once the newest collected event is a key-up, so a
  // press waits the full time and any extra event it causes is caught.
  std::vector<SDL_Event> got;
  Uint32 until = SDL_GetTicks() + Uint32(ms);
  while (SDL_GetTicks() < until) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) got.push_back(e);
    if (!got.empty() && got.back().type == SDL_KEYUP) break;
    // Short sleeps between polls keep the loop from spinning.
    SDL_Delay(5);
  }
  return got;
}

void testKeys() {
  // Unicode translation must be on, or key-down events would carry no character.
  SDL_EnableUNICODE(1);
  SDL_WarpMouse(320, 240);  // X gives keys to the window under the pointer
  SDL_Event drain;
  // Waits briefly, then drains the queue so leftover window or pointer events are not counted as
  // key events.
  SDL_Delay(50);
  while (SDL_PollEvent(&drain)) {
  }
  int numkeys = 0;
  // The returned array stays valid, so it is read after each press without calling GetKeyState
  // again.
  Uint8* keys = SDL_GetKeyState(&numkeys);
  // Checks both that numkeys equals SDLK_LAST and that it is 323, so every sym in the table, 228
  // included, indexes the array.
  check(numkeys == SDLK_LAST && numkeys == 323, "GetKeyState size %d", numkeys);
  for (const KeyCase& k : keyCases) {
    if (!canType(k)) {
      std::printf("skipped: %s (the X keymap has no such key)\n", k.x11);
      ++skipped;
      continue;
    }
    check(pressKey(k, true), "%s: press", k.sdl2);
    // A press must yield exactly one key-down within 300 ms; a duplicate or a missing event fails.
    std::vector<SDL_Event> down = keyEvents(300);
    check(down.size() == 1 && down[0].type == SDL_KEYDOWN, "%s: one key-down event, got %d",
          k.sdl2, int(down.size()));
    if (!down.empty()) {
      const SDL_keysym& ks = down[0].key.keysym;
      check(ks.sym == k.sym, "%s: sym %d, want %d", k.sdl2, ks.sym, k.sym);
      check(ks.unicode == k.unicode, "%s: unicode %d, want %d", k.sdl2, ks.unicode, k.unicode);
      check(down[0].key.state == SDL_PRESSED, "%s: state", k.sdl2);
    }
    check(keys[k.sym] == 1, "%s: held in GetKeyState", k.sdl2);
    check(pressKey(k, false), "%s: release", k.sdl2);
    std::vector<SDL_Event> up = keyEvents(300);
    // The key-up must repeat the key-down's sym but carry unicode 0, even for keys that typed a
    // character.
    check(up.size() == 1 && up[0].type == SDL_KEYUP && up[0].key.keysym.sym == k.sym &&
              up[0].key.keysym.unicode == 0,
          "%s: one key-up with the same sym", k.sdl2);
    check(keys[k.sym] == 0, "%s: released in GetKeyState", k.sdl2);
  }

  // Shift shows in the modifiers of the keys pressed while it is held.
  const KeyCase& shift = keyCase("Left Shift");
  const KeyCase& a = keyCase("A");
  pressKey(shift, true);
  // Waits for and discards the shift events; only the modifier state is checked.
  keyEvents(100);
  check((SDL_GetModState() & KMOD_LSHIFT) != 0, "shift held in mod state");
  pressKey(shift, false);
  keyEvents(100);
  // The whole modifier state must be zero, not just the shift bits.
  check(SDL_GetModState() == KMOD_NONE, "no modifiers after release (%x)", SDL_GetModState());

  // With key presses ignored, none is delivered but the key state still follows.
  check(SDL_EventState(SDL_KEYDOWN, SDL_QUERY) == SDL_ENABLE, "key-down delivered by default");
  // Setting a new state returns the previous one, here SDL_ENABLE.
  check(SDL_EventState(SDL_KEYDOWN, SDL_IGNORE) == SDL_ENABLE, "EventState returns the old state");
  check(SDL_EventState(SDL_KEYDOWN, SDL_QUERY) == SDL_IGNORE, "key-down now ignored");
  pressKey(a, true);
  std::vector<SDL_Event> got = keyEvents(150);
  bool sawDown = false;
  for (const SDL_Event& e : got) sawDown |= e.type == SDL_KEYDOWN;
  check(!sawDown, "ignored key-down not delivered");
  // An ignored key-down must still set the key's entry in the key state.
  check(keys[SDLK_a] == 1, "ignored key-down still updates key state");
  // Key-down delivery is restored before the release so later code sees normal events.
  SDL_EventState(SDL_KEYDOWN, SDL_ENABLE);
  pressKey(a, false);
  keyEvents(150);
  // Released keys must clear their entries even while the test ignores the events.
  check(keys[SDLK_a] == 0, "key state cleared on release");
}

// --- Mouse ----------------------------------------------------------------------
struct MouseStep {
  const char* what;
  int x, y;    // where the pointer is (moved there first if it is not)
  int button;  // 0: only move; else press or release this button
  bool down;
  // The single event type the step must produce.
  Uint8 type;  // expected event
  Uint8 state;  // motion: held buttons; buttons: SDL_PRESSED / SDL_RELEASED
  int xrel, yrel;  // motion: expected relative move (checked when not 999)
};

// The web build sends position and button together; on the desktop xdotool moves for button 0 and
// otherwise presses or releases at the pointer's current spot, so button steps repeat the previous
// step's position.
bool mouseAct(const MouseStep& m) {
#ifdef DOOR_WEB
  return Door_TestPushMouse(m.x, m.y, m.button, m.down) == 0;
#else
  std::string command;
  if (m.button == 0)
    // The full-screen window starts at the screen's corner.
    command = "xdotool mousemove " + std::to_string(m.x) + " " + std::to_string(m.y);
  else
    command = std::string("xdotool ") + (m.down ? "mousedown " : "mouseup ") + std::to_string(m.button);
  return std::system(command.c_str()) == 0;
#endif
}

void testMouse() {
  // Relative moves follow from consecutive positions: 130-100=30 and 70-50=20; the drag gives 10,5
  // with the left button held. The first move's relative motion depends on where the pointer
  // started, so 999 skips it.
  const MouseStep steps[] = {
      {"move", 100, 50, 0, false, SDL_MOUSEMOTION, 0, 999, 999},
      {"move on", 130, 70, 0, false, SDL_MOUSEMOTION, 0, 30, 20},
      {"left down", 130, 70, 1, true, SDL_MOUSEBUTTONDOWN, SDL_PRESSED, 999, 999},
      {"drag", 140, 75, 0, false, SDL_MOUSEMOTION, SDL_BUTTON_LMASK, 10, 5},
      {"left up", 140, 75, 1, false, SDL_MOUSEBUTTONUP, SDL_RELEASED, 999, 999},
      {"right down", 140, 75, 3, true, SDL_MOUSEBUTTONDOWN, SDL_PRESSED, 999, 999},
      {"right up", 140, 75, 3, false, SDL_MOUSEBUTTONUP, SDL_RELEASED, 999, 999},
  };
  SDL_Event e;
  // Empties the queue so pointer events from earlier tests are not counted.
  while (SDL_PollEvent(&e)) {
  }
  for (const MouseStep& m : steps) {
    check(mouseAct(m), "%s: act", m.what);
    std::vector<SDL_Event> got;
    Uint32 until = SDL_GetTicks() + 300;
    // Waits up to 300 ms for the first mouse event of this step.
    while (SDL_GetTicks() < until && got.empty()) {
      while (SDL_PollEvent(&e))
        if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
          got.push_back(e);
      SDL_Delay(5);
    }
    // Gives a further 20 ms so a duplicate event is caught and fails the one-event check.
    SDL_Delay(20);
    while (SDL_PollEvent(&e))
      if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
        got.push_back(e);
    check(got.size() == 1 && got[0].type == m.type, "%s: one event of type %d, got %d (first %d)",
          m.what, m.type, int(got.size()), got.empty() ? -1 : got[0].type);
    // With no event nothing can be compared, and the failure is already recorded.
    if (got.empty()) continue;
    if (m.type == SDL_MOUSEMOTION) {
      const SDL_MouseMotionEvent& mm = got[0].motion;
      check(mm.x == m.x && mm.y == m.y, "%s: at %d,%d", m.what, mm.x, mm.y);
      check(mm.state == m.state, "%s: buttons %x", m.what, mm.state);
      if (m.xrel != 999)
        check(mm.xrel == m.xrel && mm.yrel == m.yrel, "%s: moved %d,%d", m.what, mm.xrel, mm.yrel);
    } else {
      const SDL_MouseButtonEvent& mb = got[0].button;
      check(mb.button == m.button && mb.state == m.state && mb.x == m.x && mb.y == m.y,
            "%s: button %d state %d at %d,%d", m.what, mb.button, mb.state, mb.x, mb.y);
    }
  }
}

// --- Cursor ---------------------------------------------------------------------
void testCursor() {
  // SDL 1.2's planes: data 1 + mask 1 black, data 0 + mask 1 white, mask 0
  // see-through. A 16x16 arrow-ish block: black border, white inside.
  Uint8 data[32], mask[32];
  for (int row = 0; row < 16; ++row) {
    // The mask sets the top row+1 bits, capped at 16, e.g. row 3 gives 0xF000; the Uint16 cast
    // cuts the shifted int back to 16 bits.
    Uint16 m = Uint16(0xFFFF << (16 - (row + 1 < 16 ? row + 1 : 16)));
    // Black goes at the leftmost bit, at the lowest set mask bit and across the whole last row,
    // e.g. row 3 gives 0x1000|0x8000 = 0x9000, leaving 0x6000 white.
    Uint16 d = Uint16(m & ~(m << 1) & 0xFFFF) | (row == 15 ? m : 0) | 0x8000;
    // Each row takes two bytes with the high byte, the left 8 pixels, first.
    mask[row * 2] = Uint8(m >> 8), mask[row * 2 + 1] = Uint8(m);
    data[row * 2] = Uint8(d >> 8), data[row * 2 + 1] = Uint8(d);
  }
  // 16x16 cursor with its hot spot at (3,4).
  SDL_Cursor* cursor = SDL_CreateCursor(data, mask, 16, 16, 3, 4);
  check(cursor != nullptr, "CreateCursor: %s", SDL_GetError());
  if (cursor) {
    check(cursor->area.w == 16 && cursor->area.h == 16 && cursor->hot_x == 3 && cursor->hot_y == 4,
          "cursor area %dx%d hot %d,%d", cursor->area.w, cursor->area.h, cursor->hot_x, cursor->hot_y);
    // The cursor must hold byte-identical copies of both planes.
    check(std::memcmp(cursor->data, data, 32) == 0 && std::memcmp(cursor->mask, mask, 32) == 0,
          "cursor keeps its planes");
    SDL_SetCursor(cursor);
  }
  // A hot spot x of 16 equals the width, so it lies outside and creation must fail.
  check(SDL_CreateCursor(data, mask, 16, 16, 16, 2) == nullptr, "hot spot outside is refused");
  check(SDL_ShowCursor(SDL_QUERY) == 1, "cursor shown at start");
  // The calls expect the previous state returned: 1 on hiding, then 0 on showing again.
  check(SDL_ShowCursor(SDL_DISABLE) == 1 && SDL_ShowCursor(SDL_QUERY) == 0, "cursor hidden");
  check(SDL_ShowCursor(SDL_ENABLE) == 0 && SDL_ShowCursor(SDL_QUERY) == 1, "cursor shown again");
}

// --- Sound without an audio device -----------------------------------------------
std::vector<Uint8> tinyWav() {
  std::vector<Uint8> w;
  const char* riff = "RIFF";
  w.insert(w.end(), riff, riff + 4);
  // The RIFF length counts everything after its first 8 bytes: 36 header bytes plus 8 data bytes.
  le32(w, 36 + 8);
  const char* wavefmt = "WAVEfmt ";
  w.insert(w.end(), wavefmt, wavefmt + 8);
  le32(w, 16);
  le16(w, 1);  // PCM
  // Mono at 22050 Hz; the byte rate 44100 is 22050 times 2 bytes a frame.
  le16(w, 1);
  le32(w, 22050);
  le32(w, 44100);
  // Block align 2 bytes and 16 bits per sample.
  le16(w, 2);
  le16(w, 16);
  const char* data = "data";
  w.insert(w.end(), data, data + 4);
  // 8 data bytes hold four 16-bit samples: 0, 1000, 2000 and 3000.
  le32(w, 8);
  for (int i = 0; i < 4; ++i) le16(w, unsigned(i * 1000));
  return w;
}

void testNoAudio() {
  // Runs before any device is provided: the audio subsystem must still start.
  check(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SDL_WasInit(SDL_INIT_AUDIO) == SDL_INIT_AUDIO,
        "the audio part starts even without a device");
  // The exact error text is part of the behaviour compared between both builds.
  check(std::strcmp(SDL_GetError(), "No available audio device") == 0, "but notes: %s",
        SDL_GetError());
  int result = Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024);
  check(result == -1, "Mix_OpenAudio without a device fails (%d)", result);
  check(std::strlen(Mix_GetError()) > 0, "and says why");
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // QuerySpec returns 0 when audio is not open.
  check(Mix_QuerySpec(&freq, &format, &channels) == 0, "Mix_QuerySpec reports no audio");
  std::vector<Uint8> wav = tinyWav();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  check(chunk == nullptr, "no sound loads while audio is closed");
  check(Mix_Playing(-1) == 0, "nothing plays");
}

// Gives the run a sound device: a stand-in Web Audio context in node (SDL
// 2's browser audio driver only needs these few members), SDL 1.2's dummy
// driver on the desktop.
void provideAudioDevice() {
  // Quitting first makes the next audio init search for a device again.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // SDL 1.2 looks for a device again only after this
#ifdef DOOR_WEB
  // Defines just the browser globals and AudioContext members the script sets up, keeping any
  // document or navigator that already exists.
  emscripten_run_script(R"js(
    globalThis.document = globalThis.document || {
      getElementById: function () { return null; },
      addEventListener: function () {},
      removeEventListener: function () {}
    };
    globalThis.navigator = globalThis.navigator || { userAgent: 'node' };
    globalThis.AudioContext = function () {
      this.sampleRate = 22050;
      this.state = 'running';
      this.destination = {};
    };
    AudioContext.prototype.createScriptProcessor = function () {
      return { connect: function () {}, disconnect: function () {} };
    };
    AudioContext.prototype.resume = function () {};
    AudioContext.prototype.suspend = function () {};
    AudioContext.prototype.close = function () {};
  )js");
#else
  // The final 1 overwrites any driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
#endif
}

void testAudio() {
  check(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, "audio part starts: %s", SDL_GetError());
  check(Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) == 0, "Mix_OpenAudio: %s", Mix_GetError());
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // QuerySpec returns a nonzero count once audio is open; after one open that count is 1.
  int opened = Mix_QuerySpec(&freq, &format, &channels);
  check(opened == 1 && freq == 22050 && format == AUDIO_S16SYS && channels == 2,
        "Mix_QuerySpec %d: %d Hz, format %x, %d channels", opened, freq, format, channels);

  // The mono 16-bit WAV comes back converted to the device's stereo.
  std::vector<Uint8> wav = tinyWav();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  check(chunk != nullptr, "Mix_LoadWAV_RW: %s", Mix_GetError());
  if (!chunk) return;
  // 4 samples times 2 channels times 2 bytes gives 16 bytes; new chunks start at full volume.
  check(chunk->alen == 4 * 2 * 2 && chunk->volume == MIX_MAX_VOLUME, "chunk length %u volume %d",
        chunk->alen, chunk->volume);
#ifdef DOOR_WEB
  // SDL 2 converts through floats (x / 32768 * 32767), so a sample may come
  // out one step lower than SDL 1.2's exact copy.
  const int slack = 1;
#else
  const int slack = 0;
#endif
  int wrong = 0;
  // The loop only runs when the length is 16, so a wrong length cannot read past the buffer.
  for (int i = 0; i < 4 && chunk->alen == 16; ++i) {
    Sint16 left, right;
    std::memcpy(&left, chunk->abuf + i * 4, 2);
    std::memcpy(&right, chunk->abuf + i * 4 + 2, 2);
    // Example: sample 3 expects 3000, and the web build also accepts 2999; left and right must
    // match because the mono sample was copied to both channels.
    wrong += std::abs(left - i * 1000) > slack || left != right;
  }
  check(wrong == 0, "chunk samples: %d wrong", wrong);

  // Loading without handing over the stream leaves it open and read.
  SDL_RWops* kept = SDL_RWFromConstMem(wav.data(), int(wav.size()));
  // Passing 0 keeps the stream open after loading.
  Mix_Chunk* again = Mix_LoadWAV_RW(kept, 0);
  check(again && again->alen == chunk->alen, "second load from a kept stream");
  // A nonzero position shows the loader read from it; seeking back to 0 returns 0.
  check(SDL_RWtell(kept) > 0 && SDL_RWseek(kept, 0, RW_SEEK_SET) == 0, "kept stream still usable");
  SDL_RWclose(kept);
  Mix_FreeChunk(again);

  check(Mix_AllocateChannels(4) == 4, "four channels");
  // Setting all channels returns the earlier volume, MIX_MAX_VOLUME; querying channel 2 with -1
  // then shows 64 reached every channel.
  check(Mix_Volume(-1, 64) == MIX_MAX_VOLUME && Mix_Volume(2, -1) == 64, "Mix_Volume");
  // Loops -1 repeats forever, so the channel is still playing at the next checks.
  int channel = Mix_PlayChannel(-1, chunk, -1);
  check(channel >= 0 && channel < 4, "Mix_PlayChannel gave channel %d", channel);
  if (channel >= 0) {
    check(Mix_Playing(channel) == 1 && Mix_Playing(-1) == 1, "one channel playing");
    check(Mix_GetChunk(channel) == chunk, "the channel plays our chunk");
    // Returns the number of channels set fading, here 1.
    check(Mix_FadeOutChannel(channel, 100) == 1, "fading out one channel");
    Mix_HaltChannel(channel);
    check(Mix_Playing(channel) == 0, "halted");
  }
  Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  // After closing, QuerySpec must report 0 again.
  check(Mix_QuerySpec(&freq, &format, &channels) == 0, "closed");
}

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  // Only video starts here; audio is started later by the audio tests.
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    std::printf("FAIL: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // Screen, input and cursor tests need the video mode; the audio tests run either way.
  SDL_Surface* screen = testVideoMode();
  if (screen) {
    testColourMapping(screen);
    testFillRect();
    testBlits();
    testPalettePicture(screen);
    testBlitsFollowPaletteChanges();
    testSaveBmp();
#ifdef DOOR_WEB
    testHostileBmpHeaders();
#endif
    testKeys();
    testMouse();
    testCursor();
  }
  // Order matters: the no-device checks run before provideAudioDevice, which quits the audio
  // subsystem so testAudio's init finds the new device.
  testNoAudio();
  provideAudioDevice();
  testAudio();
  SDL_Quit();
  std::printf("door: %d passed, %d failed, %d skipped\n", passed, failed, skipped);
  // Skipped keys do not fail the run; any failed check does.
  return failed == 0 ? 0 : 1;
}
