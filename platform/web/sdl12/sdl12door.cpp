// The SDL 1.2 half of the door: the game's SDL 1.2 calls, done the way SDL
// 1.2 does them. Surfaces, pixel formats, blits, fills, conversions and BMP
// files are computed here with SDL 1.2's own rules, so every frame comes out
// bit for bit as on the desktop; SDL 2 (through door_sdl2.h) only shows the
// finished screen and delivers input, time and sound.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <wasm_simd128.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

#include "door_sdl2.h"

namespace {

// --- Errors -----------------------------------------------------------------
char errorCopy[1024];

// --- Pixel formats --------------------------------------------------------------
void maskShiftLoss(Uint32 mask, Uint8* shift, Uint8* loss) {
  *shift = 0;
  *loss = 8;
  // shift counts the mask's trailing zero bits, and loss is 8 minus its one bits. For example,
  // 0xF800 gives shift 11 and loss 3. A zero mask gives shift 0 and loss 8, a channel that is not
  // there.
  if (!mask) return;
  for (; !(mask & 1); mask >>= 1) ++*shift;
  for (; mask & 1; mask >>= 1) --*loss;
}

// Frees the palette's colours, the palette and the format; a null format does nothing.
void freeFormat(SDL_PixelFormat* format) {
  if (!format) return;
  if (format->palette) {
    std::free(format->palette->colors);
    std::free(format->palette);
  }
  std::free(format);
}

// calloc zeroes every field, so masks, shifts and colorkey start at 0; only alpha starts opaque.
SDL_PixelFormat* allocFormat(int bpp, Uint32 Rmask, Uint32 Gmask, Uint32 Bmask, Uint32 Amask) {
  SDL_PixelFormat* format = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
  if (!format) return nullptr;
  format->alpha = SDL_ALPHA_OPAQUE;
  format->BitsPerPixel = Uint8(bpp);
  format->BytesPerPixel = Uint8((bpp + 7) / 8);
  // With masks given, each channel's shift and loss come from its mask, and the alpha mask is kept
  // as given.
  if (Rmask || Gmask || Bmask) {
    maskShiftLoss(Rmask, &format->Rshift, &format->Rloss);
    maskShiftLoss(Gmask, &format->Gshift, &format->Gloss);
    maskShiftLoss(Bmask, &format->Bshift, &format->Bloss);
    maskShiftLoss(Amask, &format->Ashift, &format->Aloss);
    format->Rmask = Rmask;
    format->Gmask = Gmask;
    format->Bmask = Bmask;
    format->Amask = Amask;
  } else if (bpp > 8) {
    // No masks given: SDL 1.2's default packing, 5-6-5 for 16 bits.
    int depth = bpp > 24 ? 24 : bpp;
    // For 16 bits, depth/3 is 5 and depth%3 is 1. That gives red and blue a loss of 3, green a
    // loss of 2, and shifts of 11 and 5: masks 0xF800, 0x07E0, 0x001F. 15 bits give 0x7C00,
    // 0x03E0, 0x001F, and 24 or 32 bits give 0xFF0000, 0xFF00, 0xFF.
    format->Rloss = Uint8(8 - depth / 3);
    format->Gloss = Uint8(8 - depth / 3 - depth % 3);
    format->Bloss = Uint8(8 - depth / 3);
    format->Rshift = Uint8(depth / 3 + depth % 3 + depth / 3);
    format->Gshift = Uint8(depth / 3);
    format->Bshift = 0;
    format->Rmask = (0xFFu >> format->Rloss) << format->Rshift;
    format->Gmask = (0xFFu >> format->Gloss) << format->Gshift;
    format->Bmask = (0xFFu >> format->Bloss) << format->Bshift;
  } else {
    // Paletted formats without masks lose every channel; their colours come from the palette.
    format->Rloss = format->Gloss = format->Bloss = format->Aloss = 8;
  }
  // The palette holds 1 << bpp entries, all black from calloc.
  if (bpp <= 8) {
    int ncolors = 1 << bpp;
    format->palette = static_cast<SDL_Palette*>(std::malloc(sizeof(SDL_Palette)));
    SDL_Color* colors = static_cast<SDL_Color*>(std::calloc(size_t(ncolors), sizeof(SDL_Color)));
    if (!format->palette || !colors) {
      std::free(colors);
      freeFormat(format);
      return nullptr;
    }
    format->palette->ncolors = ncolors;
    format->palette->colors = colors;
    // A two-colour palette without masks starts with entry 0 white and entry 1 black.
    if (ncolors == 2 && !(Rmask || Gmask || Bmask)) {
      colors[0].r = colors[0].g = colors[0].b = 0xFF;
    }
  }
  return format;
}

// Nearest palette entry by squared RGB distance. Only a strictly smaller distance replaces the
// best, so a tie goes to the lowest index, and an exact match ends the search. An empty palette
// gives 0.
Uint8 findColor(const SDL_Palette* palette, Uint8 r, Uint8 g, Uint8 b) {
  unsigned smallest = ~0u;
  Uint8 pixel = 0;
  for (int i = 0; i < palette->ncolors; ++i) {
    int rd = palette->colors[i].r - r;
    int gd = palette->colors[i].g - g;
    int bd = palette->colors[i].b - b;
    unsigned distance = unsigned(rd * rd + gd * gd + bd * bd);
    if (distance < smallest) {
      pixel = Uint8(i);
      if (distance == 0) break;
      smallest = distance;
    }
  }
  return pixel;
}

// Blits take a pixel apart by shifting each channel back up, without
// filling the low bits (SDL 1.2's RGB_FROM_PIXEL).
inline void channelsOf(Uint32 pixel, const SDL_PixelFormat* f, unsigned* r, unsigned* g,
                       unsigned* b, unsigned* a) {
  *r = ((pixel & f->Rmask) >> f->Rshift) << f->Rloss;
  *g = ((pixel & f->Gmask) >> f->Gshift) << f->Gloss;
  *b = ((pixel & f->Bmask) >> f->Bshift) << f->Bloss;
  *a = ((pixel & f->Amask) >> f->Ashift) << f->Aloss;
}

// Drops each channel's lost low bits and shifts it into place; a missing channel has loss 8, so
// its 8-bit value becomes 0. For example, (255, 128, 0) in 5-6-5 gives 0xF800 | 0x0400 = 0xFC00.
inline Uint32 pixelOf(const SDL_PixelFormat* f, unsigned r, unsigned g, unsigned b, unsigned a) {
  return ((r >> f->Rloss) << f->Rshift) | ((g >> f->Gloss) << f->Gshift) |
         ((b >> f->Bloss) << f->Bshift) | ((a >> f->Aloss) << f->Ashift);
}

// memcpy reads pixels at any alignment. 3-byte pixels are put together in the build's byte order,
// and any size other than 1 to 3 is read as 4 bytes.
inline Uint32 readPixel(const Uint8* p, int bytes) {
  switch (bytes) {
    case 1:
      return *p;
    case 2: {
      Uint16 v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 3:
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
      return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
#else
      return Uint32(p[2]) | Uint32(p[1]) << 8 | Uint32(p[0]) << 16;
#endif
    default: {
      Uint32 v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

// The mirror of readPixel: the same sizes and the same byte order for 3-byte pixels.
inline void writePixel(Uint8* p, int bytes, Uint32 v) {
  switch (bytes) {
    case 1:
      *p = Uint8(v);
      break;
    case 2: {
      Uint16 w = Uint16(v);
      std::memcpy(p, &w, 2);
      break;
    }
    case 3:
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
      p[0] = Uint8(v), p[1] = Uint8(v >> 8), p[2] = Uint8(v >> 16);
#else
      p[2] = Uint8(v), p[1] = Uint8(v >> 8), p[0] = Uint8(v >> 16);
#endif
      break;
    default:
      std::memcpy(p, &v, 4);
      break;
  }
}

// --- Surfaces -----------------------------------------------------------------
Uint16 pitchFor(int w, const SDL_PixelFormat* format) {
  // Rows are rounded up to four bytes: 3 pixels at 24 bits take 9 bytes and get a pitch of 12.
  // Door_CreateRGBSurface refuses widths of 16384 and more, so even at 4 bytes a pixel a row is at
  // most 65532 bytes and fits the Uint16.
  unsigned pitch = unsigned(w) * format->BytesPerPixel;
  if (format->BitsPerPixel == 1) pitch = (pitch + 7) / 8;
  if (format->BitsPerPixel == 4) pitch = (pitch + 1) / 2;
  pitch = (pitch + 3) & ~3u;
  return Uint16(pitch);
}

// Door_FreeSurface refuses to free this surface; only dropScreen frees it.
SDL_Surface* screen = nullptr;
// One entry per screen pixel, rows screen->w apart. presentRect refreshes part of it and passes
// the whole buffer to door2_present.
std::vector<Uint32> screenXrgb;  // the screen as shown, 0x00RRGGBB

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  // SDL 1.2 treats two packed formats as the same when depth, red and alpha
  // masks agree.
  return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Amask == b->Amask;
}

// Matches when the source's colours are a prefix of the destination's, so a smaller source palette
// can still count as the same. memcmp also compares each colour's unused byte.
bool samePalette(const SDL_Palette* src, const SDL_Palette* dst) {
  return src->ncolors <= dst->ncolors &&
         std::memcmp(src->colors, dst->colors, size_t(src->ncolors) * sizeof(SDL_Color)) == 0;
}

// SDL 1.2 keeps a run-length coded picture only in coded form: its pixels
// pointer is NULL unless the surface is locked. The door keeps the pixel
// memory as it is and only hides the pointer (parked in hwdata) meanwhile,
// so code that forgets to lock fails here as it fails on the desktop.
void* pixelMemory(SDL_Surface* s) {
  return s->pixels ? s->pixels : reinterpret_cast<void*>(s->hwdata);
}

// Moves the pointer only when it is there, so parking twice keeps the memory rather than losing
// it.
void park(SDL_Surface* s) {
  if (s->pixels) {
    s->hwdata = reinterpret_cast<struct private_hwdata*>(s->pixels);
    s->pixels = nullptr;
  }
}

// Restores the pointer only when it was parked; a surface that was never parked is left as it is.
void unpark(SDL_Surface* s) {
  if (!s->pixels && s->hwdata) {
    s->pixels = reinterpret_cast<void*>(s->hwdata);
    s->hwdata = nullptr;
  }
}

// A locked surface keeps its pointer for now; Door_UnlockSurface parks it when the last lock goes.
void runLengthOn(SDL_Surface* s) {
  s->flags |= SDL_RLEACCEL;
  if (!s->locked) park(s);
}

// Clears the flag and makes the pixels visible again, whatever the lock count.
void runLengthOff(SDL_Surface* s) {
  s->flags &= ~SDL_RLEACCEL;
  unpark(s);
}

// Copies every pixel whose colour is not the key (16-bit pixels of one format).
void blitKeyed16(const Uint8* from, int fromPitch, Uint8* to, int toPitch, int w, int h, Uint16 key,
                 Uint16 colourBits) {
  // colourBits is the source's non-alpha bits. Masking each source pixel with it before comparing
  // matches how the caller masked the key.
  for (int y = 0; y < h; ++y) {
    const Uint16* s = reinterpret_cast<const Uint16*>(from + y * fromPitch);
    Uint16* d = reinterpret_cast<Uint16*>(to + y * toPitch);
    int x = 0;
    // Eight pixels at a time: the lanes that hold the key keep the target's pixel.
    const v128_t keyLanes = wasm_i16x8_splat(static_cast<int16_t>(key));
    const v128_t colourLanes = wasm_i16x8_splat(static_cast<int16_t>(colourBits));
    for (; x + 8 <= w; x += 8) {
      // Wasm vector loads and stores accept any alignment, so rows at any pitch work.
      v128_t source = wasm_v128_load(s + x);
      v128_t target = wasm_v128_load(d + x);
      // A lane is all ones where the masked source equals the key; bitselect takes the target's
      // bits there and the source's bits elsewhere.
      v128_t transparent = wasm_i16x8_eq(wasm_v128_and(source, colourLanes), keyLanes);
      wasm_v128_store(d + x, wasm_v128_bitselect(target, source, transparent));
    }
    // The pixels left when the width is not a multiple of 8 get the same test one at a time. A
    // width of 13 goes 8 by vector and 5 here.
    for (; x < w; ++x) {
      if ((s[x] & colourBits) != key) d[x] = s[x];
    }
  }
}

// 8-bit pixels through their palette's 16-bit colours, the key's index left out when keyed.
void blitMapped8To16(const Uint8* from, int fromPitch, Uint8* to, int toPitch, int w, int h,
                     const Uint32* colours, bool keyed, Uint32 key) {
  // The key is compared with the raw index before mapping. colours is indexed by any byte, so it
  // must hold 256 entries; softBlit zeroes the entries past the palette.
  for (int y = 0; y < h; ++y) {
    const Uint8* s = from + y * fromPitch;
    Uint16* d = reinterpret_cast<Uint16*>(to + y * toPitch);
    for (int x = 0; x < w; ++x) {
      if (keyed && s[x] == key) continue;
      d[x] = Uint16(colours[s[x]]);
    }
  }
}

// Copies w x h pixels; src and dst rectangles are already clipped.
int softBlit(SDL_Surface* src, const SDL_Rect* sr, SDL_Surface* dst, const SDL_Rect* dr) {
  const SDL_PixelFormat* sf = src->format;
  const SDL_PixelFormat* df = dst->format;
  const bool keyed = (src->flags & SDL_SRCCOLORKEY) != 0;
  // Alpha counts only when SDL_SRCALPHA is set and there is either a per-surface alpha below
  // opaque or an alpha mask; such blits are refused with -1.
  const bool alpha = (src->flags & SDL_SRCALPHA) && (sf->alpha != SDL_ALPHA_OPAQUE || sf->Amask);
  if (alpha) {
    Door_SetError("Blit combination not supported");
    return -1;
  }
  // Formats of fewer than 8 bits are refused in either role.
  if (sf->BitsPerPixel < 8 || df->BitsPerPixel < 8) {
    Door_SetError("Blit combination not supported");
    return -1;
  }
  const int sb = sf->BytesPerPixel, db = df->BytesPerPixel;
  const int w = sr->w, h = sr->h;
  // Start addresses of the clipped rectangles, taken through pixelMemory so a parked run-length
  // surface is still reached.
  const Uint8* sp = static_cast<const Uint8*>(pixelMemory(src)) + sr->y * src->pitch + sr->x * sb;
  Uint8* dp = static_cast<Uint8*>(pixelMemory(dst)) + dr->y * dst->pitch + dr->x * db;

  bool identity;
  Uint32 map[256];
  // Palette to palette is a raw copy when the depths match and the source palette is a prefix of
  // the destination's; otherwise each source index maps to the nearest destination colour.
  if (sf->palette) {
    if (df->palette) {
      identity = samePalette(sf->palette, df->palette) && sf->BitsPerPixel == df->BitsPerPixel;
      if (!identity) {
        std::memset(map, 0, sizeof map);
        for (int i = 0; i < sf->palette->ncolors; ++i)
          map[i] = findColor(df->palette, sf->palette->colors[i].r, sf->palette->colors[i].g,
                             sf->palette->colors[i].b);
      }
    } else {
      // Palette to packed: each palette colour is packed once into the destination's format. The
      // surface alpha goes in only when the destination has an alpha mask.
      identity = false;
      std::memset(map, 0, sizeof map);
      unsigned a = df->Amask ? sf->alpha : 0;
      for (int i = 0; i < sf->palette->ncolors; ++i)
        map[i] = pixelOf(df, sf->palette->colors[i].r, sf->palette->colors[i].g,
                         sf->palette->colors[i].b, a);
    }
  } else if (df->palette) {
    Door_SetError("Blit combination not supported");
    return -1;
  } else {
    // Packed to packed is a raw copy when sameFormat holds; otherwise the channels are converted
    // below.
    identity = sameFormat(sf, df);
  }

  // SDL 1.2 run-length encodes a colour-keyed picture the first time it is
  // blitted to a surface of its own format; the game sees that in the flags.
  if ((src->flags & SDL_RLEACCELOK) && keyed && identity)
    runLengthOn(src);
  else
    runLengthOff(src);

  if (identity && !keyed) {
    const size_t bytes = size_t(w) * sb;
    // When a surface is blitted onto itself with the destination later in memory, rows are copied
    // from the bottom up, so no row is overwritten before it is read; memmove handles overlap
    // within a row.
    if (src == dst && dp > sp) {
      for (int y = h - 1; y >= 0; --y)
        std::memmove(dp + y * dst->pitch, sp + y * src->pitch, bytes);
    } else {
      for (int y = 0; y < h; ++y) std::memmove(dp + y * dst->pitch, sp + y * src->pitch, bytes);
    }
    return 0;
  }

  // The alpha bits are taken off both the key and each pixel before they are compared, so alpha
  // never decides what is transparent.
  const Uint32 rgbmask = ~sf->Amask;
  const Uint32 key = sf->colorkey & rgbmask;
  // 5-6-5 to 8-8-8 without a key goes through SDL 1.2's lookup table, which
  // repeats the top bits into the low ones; every other conversion shifts.
  const bool wide565 = !sf->palette && !keyed && sb == 2 && sf->Rmask == 0xF800 &&
                       sf->Gmask == 0x07E0 && sf->Bmask == 0x001F && db == 4 &&
                       df->Rmask == 0x00FF0000 && df->Gmask == 0x0000FF00 && df->Bmask == 0x000000FF;
  // The game's own blits, colour-keyed pictures in the screen's 16-bit format and 8-bit
  // pictures onto it, in loops of their own: the same rules as the general loop below, which
  // would spend most of a frame reading and writing pixels of any size.
  if (identity && keyed && sb == 2 && db == 2) {
    blitKeyed16(sp, src->pitch, dp, dst->pitch, w, h, Uint16(key), Uint16(rgbmask));
    return 0;
  }
  // An 8-bit paletted source onto 16 bits uses the colour map built above; its key is the raw
  // index.
  if (sf->palette && !identity && sb == 1 && db == 2) {
    blitMapped8To16(sp, src->pitch, dp, dst->pitch, w, h, map, keyed, sf->colorkey);
    return 0;
  }

  for (int y = 0; y < h; ++y) {
    const Uint8* s = sp + y * src->pitch;
    Uint8* d = dp + y * dst->pitch;
    for (int x = 0; x < w; ++x, s += sb, d += db) {
      Uint32 pixel = readPixel(s, sb);
      if (sf->palette) {
        // A paletted pixel is keyed on its whole raw value. It is then copied as the same index,
        // or mapped through its low byte.
        if (keyed && pixel == sf->colorkey) continue;
        writePixel(d, db, identity ? pixel : map[pixel & 0xFF]);
        continue;
      }
      if (keyed && (pixel & rgbmask) == key) continue;
      if (identity) {
        writePixel(d, db, pixel);
        continue;
      }
      unsigned r, g, b, a;
      if (wide565) {
        // The top bits are repeated into the low ones: r5 = 31 gives 248 | 7 = 255, r5 = 16 gives
        // 128 | 4 = 132, and g6 = 63 gives 252 | 3 = 255.
        unsigned r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
        r = (r5 << 3) | (r5 >> 2);
        g = (g6 << 2) | (g6 >> 4);
        b = (b5 << 3) | (b5 >> 2);
        // A destination with an alpha mask gets every alpha bit set, so the pixel is opaque.
        writePixel(d, db, (df->Amask ? df->Amask : 0) | (r << 16) | (g << 8) | b);
        continue;
      }
      // Every other conversion shifts channels up with the low bits left zero. A source without an
      // alpha mask supplies its per-surface alpha, used only when the destination has an alpha
      // mask.
      channelsOf(pixel, sf, &r, &g, &b, &a);
      if (!sf->Amask) a = sf->alpha;
      writePixel(d, db, pixelOf(df, r, g, b, df->Amask ? a : 0));
    }
  }
  return 0;
}

// Edges are computed as ints, so negative origins and oversized rectangles work. Every input is
// read before out is written, so out may be one of the inputs, as Door_FillRect uses it. No
// overlap gives zero width and height and SDL_FALSE.
SDL_bool intersect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* out) {
  int x0 = a->x > b->x ? a->x : b->x;
  int x1 = (a->x + a->w < b->x + b->w) ? a->x + a->w : b->x + b->w;
  int y0 = a->y > b->y ? a->y : b->y;
  int y1 = (a->y + a->h < b->y + b->h) ? a->y + a->h : b->y + b->h;
  out->x = Sint16(x0);
  out->y = Sint16(y0);
  out->w = Uint16(x1 > x0 ? x1 - x0 : 0);
  out->h = Uint16(y1 > y0 ? y1 - y0 : 0);
  return (out->w && out->h) ? SDL_TRUE : SDL_FALSE;
}

// --- The screen ---------------------------------------------------------------
// A pixel as the desktop's window shows it, 0x00RRGGBB.
Uint32 shownColour(Uint32 pixel, const SDL_PixelFormat* f) {
  // A paletted pixel uses its low byte as the index. Packed channels are shifted up, the low bits
  // left zero, and each is kept to 8 bits.
  if (f->palette) {
    const SDL_Color& c = f->palette->colors[pixel & 0xFF];
    return Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
  }
  Uint32 r = ((pixel & f->Rmask) >> f->Rshift) << f->Rloss;
  Uint32 g = ((pixel & f->Gmask) >> f->Gshift) << f->Gloss;
  Uint32 b = ((pixel & f->Bmask) >> f->Bshift) << f->Bloss;
  return (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// Every 16-bit pixel of a packed format as shown, made again when the screen's format changes.
const Uint32* shownColours(const SDL_PixelFormat* f) {
  // Built on the first call, since madeFor starts with a depth of 0, and built again whenever the
  // depth or the masks differ from those it was made for.
  static std::vector<Uint32> table(65536);
  static SDL_PixelFormat madeFor = {};
  bool same = madeFor.Rmask == f->Rmask && madeFor.Gmask == f->Gmask && madeFor.Bmask == f->Bmask &&
              madeFor.BitsPerPixel == f->BitsPerPixel && !f->palette;
  if (!same || madeFor.BitsPerPixel == 0) {
    for (Uint32 pixel = 0; pixel < 65536; ++pixel) table[pixel] = shownColour(pixel, f);
    // The copy keeps no palette pointer, so the remembered format never points into a format that
    // may since have been freed.
    madeFor = *f;
    madeFor.palette = nullptr;
  }
  return table.data();
}

void presentRect(int x, int y, int w, int h) {
  // Nothing is shown before there is a screen or for an empty rectangle; the rest is clipped to
  // the screen.
  if (!screen || w <= 0 || h <= 0) return;
  SDL_Rect whole = {0, 0, Uint16(screen->w), Uint16(screen->h)};
  SDL_Rect want = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_Rect r;
  if (!intersect(&whole, &want, &r)) return;
  // What the desktop's window shows of the screen: SDL 1.2 hands it to X11 with each channel
  // shifted up, the low bits left zero (measured on the desktop: 5-6-5 (5, 10, 12) shows as
  // (40, 40, 96)). 16-bit screens go through a table of all 65536 pixels.
  const SDL_PixelFormat* f = screen->format;
  // The clipped rows are turned into shown colours in screenXrgb; then the whole buffer goes to
  // door2_present with the changed rectangle.
  for (int row = r.y; row < r.y + r.h; ++row) {
    const Uint8* s = static_cast<const Uint8*>(pixelMemory(screen)) + row * screen->pitch +
                     r.x * f->BytesPerPixel;
    Uint32* d = screenXrgb.data() + size_t(row) * screen->w + r.x;
    // 2-byte pixels use the 65536-entry table; other sizes convert each pixel as it comes.
    if (f->BytesPerPixel == 2) {
      const Uint32* table = shownColours(f);
      const Uint16* pixels = reinterpret_cast<const Uint16*>(s);
      for (int col = 0; col < r.w; ++col) d[col] = table[pixels[col]];
      continue;
    }
    for (int col = 0; col < r.w; ++col, s += f->BytesPerPixel) d[col] = shownColour(readPixel(s, f->BytesPerPixel), f);
  }
  door2_present(screenXrgb.data(), screen->w, screen->h, r.x, r.y, r.w, r.h);
}

// A channel's mask of at most 8 bits, as every pixel format takes them apart (a BMP file's masks).
bool fitsInAByte(Uint32 mask) {
  Uint8 shift, loss;
  maskShiftLoss(mask, &shift, &loss);
  return loss <= 8;
}

// --- Streams ------------------------------------------------------------------
int memSeek(SDL_RWops* ctx, int offset, int whence) {
  Uint8* base;
  switch (whence) {
    case RW_SEEK_SET:
      base = ctx->hidden.mem.base;
      break;
    case RW_SEEK_CUR:
      base = ctx->hidden.mem.here;
      break;
    case RW_SEEK_END:
      base = ctx->hidden.mem.stop;
      break;
    default:
      Door_SetError("Unknown value for 'whence'");
      return -1;
  }
  Uint8* to = base + offset;
  if (to < ctx->hidden.mem.base) to = ctx->hidden.mem.base;
  if (to > ctx->hidden.mem.stop) to = ctx->hidden.mem.stop;
  ctx->hidden.mem.here = to;
  return int(to - ctx->hidden.mem.base);
}

// Copies as many bytes as are left but counts only whole elements. With 10 bytes left, size 4 and
// maxnum 3, it copies 10 bytes, moves on by 10 and returns 2.
int memRead(SDL_RWops* ctx, void* ptr, int size, int maxnum) {
  if (size <= 0 || maxnum <= 0) return 0;
  size_t total = size_t(maxnum) * size;
  size_t left = size_t(ctx->hidden.mem.stop - ctx->hidden.mem.here);
  if (total > left) total = left;
  std::memcpy(ptr, ctx->hidden.mem.here, total);
  ctx->hidden.mem.here += total;
  return int(total / size);
}

// Writes only whole elements that fit: with 10 bytes left, size 4 and num 3, it writes 8 bytes and
// returns 2.
int memWrite(SDL_RWops* ctx, const void* ptr, int size, int num) {
  if (size <= 0 || num <= 0) return 0;
  if (ctx->hidden.mem.here + size_t(num) * size > ctx->hidden.mem.stop)
    num = int((ctx->hidden.mem.stop - ctx->hidden.mem.here) / size);
  std::memcpy(ctx->hidden.mem.here, ptr, size_t(num) * size);
  ctx->hidden.mem.here += size_t(num) * size;
  return num;
}

// Installed by Door_RWFromConstMem so writes into read-only memory fail with -1.
int constMemWrite(SDL_RWops*, const void*, int, int) {
  Door_SetError("Can't write to read-only memory");
  return -1;
}

// Frees only the stream; the memory it read belongs to the caller.
int freeStream(SDL_RWops* ctx) {
  std::free(ctx);
  return 0;
}

int fileSeek(SDL_RWops* ctx, int offset, int whence) {
  FILE* fp = static_cast<FILE*>(ctx->hidden.stdio.fp);
  // Reports the position from ftell after a successful fseek.
  if (std::fseek(fp, offset, whence) == 0) return int(std::ftell(fp));
  Door_SetError("Error seeking in datastream");
  return -1;
}

// An error is set only when nothing was read and the stream's error flag is up; a short read at
// the end of the file just returns the smaller count.
int fileRead(SDL_RWops* ctx, void* ptr, int size, int maxnum) {
  FILE* fp = static_cast<FILE*>(ctx->hidden.stdio.fp);
  size_t got = std::fread(ptr, size_t(size), size_t(maxnum), fp);
  if (got == 0 && std::ferror(fp)) Door_SetError("Error reading from datastream");
  return int(got);
}

int fileWrite(SDL_RWops* ctx, const void* ptr, int size, int num) {
  FILE* fp = static_cast<FILE*>(ctx->hidden.stdio.fp);
  size_t put = std::fwrite(ptr, size_t(size), size_t(num), fp);
  if (put == 0 && std::ferror(fp)) Door_SetError("Error writing to datastream");
  return int(put);
}

// The FILE is closed only under autoclose, but the stream itself is freed either way.
int fileClose(SDL_RWops* ctx) {
  int result = 0;
  if (ctx->hidden.stdio.autoclose && std::fclose(static_cast<FILE*>(ctx->hidden.stdio.fp)) != 0) {
    Door_SetError("Error writing to datastream");
    result = -1;
  }
  std::free(ctx);
  return result;
}

// Zeroed, so function pointers and fields left unset are null.
SDL_RWops* newStream() { return static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops))); }

Uint16 readLE16(SDL_RWops* src) {
  // The bytes start at zero, so reading past the end gives 0 in the missing bytes rather than
  // leftovers.
  Uint8 b[2] = {0, 0};
  SDL_RWread(src, b, 1, 2);
  return Uint16(b[0] | b[1] << 8);
}

Uint32 readLE32(SDL_RWops* src) {
  Uint8 b[4] = {0, 0, 0, 0};
  SDL_RWread(src, b, 1, 4);
  return Uint32(b[0]) | Uint32(b[1]) << 8 | Uint32(b[2]) << 16 | Uint32(b[3]) << 24;
}

void writeLE16(SDL_RWops* dst, Uint16 v) {
  // Little-endian whatever the build's own byte order.
  Uint8 b[2] = {Uint8(v), Uint8(v >> 8)};
  SDL_RWwrite(dst, b, 1, 2);
}

void writeLE32(SDL_RWops* dst, Uint32 v) {
  Uint8 b[4] = {Uint8(v), Uint8(v >> 8), Uint8(v >> 16), Uint8(v >> 24)};
  SDL_RWwrite(dst, b, 1, 4);
}

// --- Input ----------------------------------------------------------------------
const int maxQueued = 127;  // SDL 1.2's queue holds 128 slots, one kept free
// Events come out front first; post and the repeat code append at the back.
std::deque<SDL_Event> queue;
// SDL_ENABLE per event type. post drops any type that is disabled; Door_PushEvent does not check.
Uint8 processEvents[SDL_NUMEVENTS];
// Indexed by the 1.2 symbol; SDL_PRESSED while the key is down.
Uint8 keyState[SDLK_LAST];
SDLMod modState = KMOD_NONE;
// While 0, key presses carry no unicode and text that no key press claimed is dropped.
int unicodeEnabled = 0;
Uint8 appState = SDL_APPACTIVE | SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS;
// One bit per button, made with SDL_BUTTON.
Uint8 buttonState = 0;
int mouseX = 0, mouseY = 0;
int symOfScancode[512];  // the 1.2 symbol each held key went down with

// delay 0 means no auto-repeat; timestamp 0 means no key is being repeated.
struct {
  int delay = 0, interval = 0;
  Uint32 timestamp = 0;
  bool firstTime = false;
  SDL_Event event{};
} repeat;

bool videoUp = false;
// The subsystem flags that are up now; Door_QuitSubSystem and Door_WasInit read it.
Uint32 initialised = 0;
// Copied with snprintf, so captions are cut to 255 characters.
char captionTitle[256] = "", captionIcon[256] = "";
SDL_Cursor* currentCursor = nullptr;

// Puts the input back to its starting state with every event type enabled. The unicode switch and
// the repeat delay and interval are kept.
void resetInput() {
  queue.clear();
  std::memset(processEvents, SDL_ENABLE, sizeof processEvents);
  std::memset(keyState, 0, sizeof keyState);
  std::memset(symOfScancode, 0, sizeof symOfScancode);
  modState = KMOD_NONE;
  appState = SDL_APPACTIVE | SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS;
  buttonState = 0;
  mouseX = mouseY = 0;
  repeat.timestamp = 0;
}

// A static object, so the tables are set before any call; processEvents must start at SDL_ENABLE,
// not at zero.
struct InputReset {
  InputReset() { resetInput(); }
} inputReset;

// Returns false when the type is disabled or the queue already holds 127 events.
bool post(const SDL_Event& event) {
  if (processEvents[event.type] != SDL_ENABLE) return false;
  if (int(queue.size()) >= maxQueued) return false;
  queue.push_back(event);
  return true;
}

// SDL 1.2's bookkeeping of a key going down or up: modifier state, the held
// keys, dropping presses of keys already down, and the start of auto-repeat.
void privateKeyboard(Uint8 state, SDL_keysym keysym) {
  Uint16 mods = Uint16(modState);
  bool repeatable = false;
  if (state == SDL_PRESSED) {
    keysym.mod = SDLMod(mods);
    switch (keysym.sym) {
      case SDLK_UNKNOWN:
        break;
      // Num Lock and Caps Lock toggle. A press that turns the lock off is reported as a key-up, so
      // the second press of Caps Lock gives SDL_KEYUP with KMOD_CAPS cleared.
      case SDLK_NUMLOCK:
        mods ^= KMOD_NUM;
        if (!(mods & KMOD_NUM)) state = SDL_RELEASED;
        keysym.mod = SDLMod(mods);
        break;
      case SDLK_CAPSLOCK:
        mods ^= KMOD_CAPS;
        if (!(mods & KMOD_CAPS)) state = SDL_RELEASED;
        keysym.mod = SDLMod(mods);
        break;
      case SDLK_LCTRL: mods |= KMOD_LCTRL; break;
      case SDLK_RCTRL: mods |= KMOD_RCTRL; break;
      case SDLK_LSHIFT: mods |= KMOD_LSHIFT; break;
      case SDLK_RSHIFT: mods |= KMOD_RSHIFT; break;
      case SDLK_LALT: mods |= KMOD_LALT; break;
      case SDLK_RALT: mods |= KMOD_RALT; break;
      case SDLK_LMETA: mods |= KMOD_LMETA; break;
      case SDLK_RMETA: mods |= KMOD_RMETA; break;
      case SDLK_MODE: mods |= KMOD_MODE; break;
      // Only keys that are neither modifiers nor unknown may start an auto-repeat.
      default: repeatable = true; break;
    }
  } else {
    switch (keysym.sym) {
      case SDLK_NUMLOCK:
      case SDLK_CAPSLOCK:
        // The early return leaves the key's state at pressed; a later press then flips the lock
        // again.
        return;  // lock keys report their press only
      case SDLK_LCTRL: mods &= ~KMOD_LCTRL; break;
      case SDLK_RCTRL: mods &= ~KMOD_RCTRL; break;
      case SDLK_LSHIFT: mods &= ~KMOD_LSHIFT; break;
      case SDLK_RSHIFT: mods &= ~KMOD_RSHIFT; break;
      case SDLK_LALT: mods &= ~KMOD_LALT; break;
      case SDLK_RALT: mods &= ~KMOD_RALT; break;
      case SDLK_LMETA: mods &= ~KMOD_LMETA; break;
      case SDLK_RMETA: mods &= ~KMOD_RMETA; break;
      case SDLK_MODE: mods &= ~KMOD_MODE; break;
      default: break;
    }
    keysym.mod = SDLMod(mods);
  }
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = state == SDL_PRESSED ? SDL_KEYDOWN : SDL_KEYUP;
  // Releasing the key being repeated stops the repeat.
  if (state == SDL_RELEASED && repeat.timestamp && repeat.event.key.keysym.sym == keysym.sym)
    repeat.timestamp = 0;
  if (keysym.sym != SDLK_UNKNOWN) {
    // A press of a key already down, or a release of one already up, is dropped together with its
    // modifier change. Keys of unknown symbol skip this check, so every text character gets
    // through.
    if (keyState[keysym.sym] == state) return;
    modState = SDLMod(mods);
    keyState[keysym.sym] = state;
  }
  event.key.state = state;
  event.key.keysym = keysym;
  if (processEvents[event.type] == SDL_ENABLE) {
    // Repeat is armed only when key-down events are delivered and a delay is set.
    if (repeatable && repeat.delay != 0) {
      repeat.event = event;
      repeat.firstTime = true;
      repeat.timestamp = door2_ticks();
    }
    post(event);
  }
}

// Waits longer than delay, ends the first wait without posting, then posts a copy each time more
// than interval has passed. With delay 500 and interval 30, the first copy comes after about 530
// ms. It is checked once per pump, so a pump gives at most one copy, and copies skip
// processEvents.
void checkKeyRepeat() {
  if (!repeat.timestamp) return;
  Uint32 now = door2_ticks();
  Uint32 since = now - repeat.timestamp;
  if (repeat.firstTime) {
    if (since > Uint32(repeat.delay)) {
      repeat.timestamp = now;
      repeat.firstTime = false;
    }
  } else if (since > Uint32(repeat.interval)) {
    repeat.timestamp = now;
    if (int(queue.size()) < maxQueued) queue.push_back(repeat.event);
  }
}

// First code point of UTF-8 text, 0 if none or outside 16 bits (SDL 1.2's
// unicode field is UCS-2).
Uint16 firstCodePoint(const char* text, const char** rest) {
  // Any byte that cannot start a sequence gives 0 and is skipped.
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  Uint32 cp = 0;
  int extra = 0;
  if (*s < 0x80) {
    cp = *s;
  } else if ((*s & 0xE0) == 0xC0) {
    cp = *s & 0x1F, extra = 1;
  } else if ((*s & 0xF0) == 0xE0) {
    cp = *s & 0x0F, extra = 2;
  } else if ((*s & 0xF8) == 0xF0) {
    cp = *s & 0x07, extra = 3;
  }
  // s moves on at least one byte unless it is at the terminator, so the text loop in translate
  // always ends.
  if (*s) ++s;
  // A sequence cut short stops at the first byte that is not a continuation. For example, C3 A4
  // gives (3 << 6) | 0x24 = 0xE4 = 228.
  for (; extra > 0 && (*s & 0xC0) == 0x80; --extra) cp = (cp << 6) | (*s++ & 0x3F);
  if (rest) *rest = reinterpret_cast<const char*>(s);
  // Four-byte sequences always exceed 0xFFFF and give 0.
  return cp > 0xFFFF ? 0 : Uint16(cp);
}

// ASCII letters and the Latin-1 letters from U+00C0 to U+00FF, except U+00D7 and U+00F7.
bool isLetter(Uint16 c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

Uint16 lowerLetter(Uint16 c) {
  if (c >= 'A' && c <= 'Z') return Uint16(c + 32);
  // Latin-1 capitals move down by 32 (for example, 0xC4 becomes 0xE4); 0xDF and the lower-case
  // letters are already final.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return Uint16(c + 32);
  return c;
}

void translateKey(const DoorInput& in, bool down) {
  SDL_keysym keysym;
  std::memset(&keysym, 0, sizeof keysym);
  keysym.scancode = Uint8(in.scancode);
  keysym.sym = SDLKey(in.sym12);
  // Scancodes are folded into the 512 slots of symOfScancode.
  int slot = in.scancode & 511;
  if (down) {
    Uint16 typed = firstCodePoint(in.text, nullptr);
    // SDL 2 names character keys by their place on a US keyboard; SDL 1.2
    // names them by what the layout puts there (the German ä key is 228,
    // not the quote key). The typed character tells which that is.
    const int otherMods = KMOD_CTRL | KMOD_ALT | KMOD_META | KMOD_MODE;
    // Applied only with no Ctrl, Alt, Meta or Mode held and a keycode in that range. Letters
    // become their lower-case symbol even with Shift, so Shift on the German ä key still gives
    // 228. Other printable characters replace the symbol only without Shift.
    if (typed && in.keycode2 >= 0 && in.keycode2 < 0x40000000 && !(in.mod & otherMods)) {
      if (isLetter(typed))
        keysym.sym = SDLKey(lowerLetter(typed));
      else if (!(in.mod & KMOD_SHIFT) && typed >= 32 && typed < 256 && typed != 127)
        keysym.sym = SDLKey(typed);
    }
    if (unicodeEnabled) {
      Uint16 unicode = typed;
      // When SDL 2 typed nothing, a few control keys give their own code as unicode.
      if (!unicode) {
        // Keys whose press types a control character on the desktop.
        switch (keysym.sym) {
          case SDLK_BACKSPACE:
          case SDLK_TAB:
          case SDLK_RETURN:
          case SDLK_ESCAPE:
          case SDLK_DELETE:
            unicode = Uint16(keysym.sym);
            break;
          case SDLK_KP_ENTER:
            unicode = '\r';
            break;
          default:
            // Ctrl with a letter gives 1 to 26, so Ctrl+C gives 3.
            if ((in.mod & KMOD_CTRL) && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
              unicode = Uint16(keysym.sym - SDLK_a + 1);
            break;
        }
      }
      keysym.unicode = unicode;
    }
    // Remembered so the release, which carries no typed text, reports the symbol the press had.
    symOfScancode[slot] = keysym.sym;
  } else if (symOfScancode[slot]) {
    keysym.sym = SDLKey(symOfScancode[slot]);
    symOfScancode[slot] = 0;
  }
  privateKeyboard(down ? SDL_PRESSED : SDL_RELEASED, keysym);
}

void privateMotion(int x, int y) {
  int maxX = screen ? screen->w : 0, maxY = screen ? screen->h : 0;
  // Clamped onto the screen: x = 700 on a screen 640 wide gives 639.
  int X = x < 0 ? 0 : (x >= maxX ? maxX - 1 : x);
  int Y = y < 0 ? 0 : (y >= maxY ? maxY - 1 : y);
  // Without a screen, maxX - 1 is -1, and these lines bring it back to 0.
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  int xrel = X - mouseX, yrel = Y - mouseY;
  // No event when the clamped position has not changed.
  if (!xrel && !yrel) return;
  mouseX = X;
  mouseY = Y;
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_MOUSEMOTION;
  event.motion.state = buttonState;
  event.motion.x = Uint16(X);
  event.motion.y = Uint16(Y);
  event.motion.xrel = Sint16(xrel);
  event.motion.yrel = Sint16(yrel);
  post(event);
}

void privateButton(Uint8 state, int button, int x, int y) {
  // Coordinates of (0, 0) leave the pointer position as it was; any other pair is clamped onto the
  // screen.
  if (x || y) {
    int maxX = screen ? screen->w : 0, maxY = screen ? screen->h : 0;
    mouseX = x < 0 ? 0 : (x >= maxX ? (maxX ? maxX - 1 : 0) : x);
    mouseY = y < 0 ? 0 : (y >= maxY ? (maxY ? maxY - 1 : 0) : y);
  }
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  if (state == SDL_PRESSED) {
    // A press of a button already held, or a release of one not held, posts nothing.
    if (buttonState & SDL_BUTTON(button)) return;
    buttonState |= SDL_BUTTON(button);
    event.type = SDL_MOUSEBUTTONDOWN;
  } else {
    if (!(buttonState & SDL_BUTTON(button))) return;
    buttonState &= ~SDL_BUTTON(button);
    event.type = SDL_MOUSEBUTTONUP;
  }
  event.button.state = state;
  event.button.button = Uint8(button);
  event.button.x = Uint16(mouseX);
  event.button.y = Uint16(mouseY);
  post(event);
}

void privateAppActive(int gain, Uint8 state) {
  // Only the bits that really change are reported: gaining input focus while it is already set
  // posts nothing.
  Uint8 changed = gain ? Uint8(state & ~appState) : Uint8(state & appState);
  if (!changed) return;
  if (gain)
    appState |= changed;
  else
    appState &= ~changed;
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_ACTIVEEVENT;
  event.active.gain = Uint8(gain);
  event.active.state = changed;
  post(event);
}

void translate(const DoorInput& in) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  switch (in.kind) {
    case DOOR_IN_KEYDOWN:
      if (in.repeat) return;  // auto-repeat is ours to make, as SDL 1.2 makes it
      translateKey(in, true);
      break;
    case DOOR_IN_KEYUP:
      translateKey(in, false);
      break;
    case DOOR_IN_TEXT: {
      // Text no key press claimed (an input method, a composed character):
      // SDL 1.2 delivers such characters as presses of no known key.
      const char* s = in.text;
      while (*s) {
        Uint16 cp = firstCodePoint(s, &s);
        // A code point of 0, or unicode switched off, skips the character, but s has still moved
        // on.
        if (!cp || !unicodeEnabled) continue;
        SDL_keysym keysym;
        std::memset(&keysym, 0, sizeof keysym);
        keysym.unicode = cp;
        // The symbol stays unknown, so no key state is kept, no repeat starts and no release
        // follows.
        privateKeyboard(SDL_PRESSED, keysym);
      }
      break;
    }
    case DOOR_IN_MOTION:
      privateMotion(in.x, in.y);
      break;
    case DOOR_IN_BUTTONDOWN:
    case DOOR_IN_BUTTONUP:
      privateButton(in.kind == DOOR_IN_BUTTONDOWN ? SDL_PRESSED : SDL_RELEASED, in.button, in.x,
                    in.y);
      break;
    case DOOR_IN_WHEEL: {
      // A positive amount is wheel up. Each step is a press followed at once by its release.
      int button = in.button > 0 ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
      privateButton(SDL_PRESSED, button, in.x, in.y);
      privateButton(SDL_RELEASED, button, in.x, in.y);
      break;
    }
    case DOOR_IN_QUIT:
      event.type = SDL_QUIT;
      post(event);
      break;
    case DOOR_IN_INPUTFOCUS:
      privateAppActive(in.state, SDL_APPINPUTFOCUS);
      break;
    case DOOR_IN_MOUSEFOCUS:
      privateAppActive(in.state, SDL_APPMOUSEFOCUS);
      break;
    case DOOR_IN_ACTIVE:
      privateAppActive(in.state, SDL_APPACTIVE);
      break;
    case DOOR_IN_RESIZED:
      // Posted only for a resizable screen whose size really changes.
      if (!screen || !(screen->flags & SDL_RESIZABLE)) break;
      if (in.w == screen->w && in.h == screen->h) break;
      event.type = SDL_VIDEORESIZE;
      event.resize.w = in.w;
      event.resize.h = in.h;
      post(event);
      break;
    case DOOR_IN_EXPOSED:
      event.type = SDL_VIDEOEXPOSE;
      post(event);
      break;
    default:
      break;
  }
}

void dropScreen() {
  if (screen) {
    // The refcount is forced to 1 and screen is cleared first, so Door_FreeSurface, which refuses
    // the screen, frees it whatever references remain.
    screen->refcount = 1;
    SDL_Surface* old = screen;
    screen = nullptr;
    Door_FreeSurface(old);
  }
  screenXrgb.clear();
}

}  // namespace

extern "C" {

// --- Errors and time ------------------------------------------------------------
char* Door_GetError(void) {
  // The copy lives in a static buffer that the next call overwrites, and it is cut to 1023
  // characters.
  std::snprintf(errorCopy, sizeof errorCopy, "%s", door2_get_error());
  return errorCopy;
}

// The formatted message is cut to 1023 characters.
void Door_SetError(const char* fmt, ...) {
  char message[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(message, sizeof message, fmt, args);
  va_end(args);
  door2_set_error(message);
}

void Door_ClearError(void) { door2_set_error(""); }
Uint32 Door_GetTicks(void) { return door2_ticks(); }
void Door_Delay(Uint32 ms) { door2_delay(ms); }

// --- Initialisation -------------------------------------------------------------
int Door_InitSubSystem(Uint32 flags) {
  // Only the timer, audio and video bits are kept.
  Uint32 wanted = flags & (SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO);
  // When the rest fails, -1 comes back and nothing is recorded.
  if (door2_init(wanted & ~SDL_INIT_AUDIO) < 0) return -1;
  if ((wanted & SDL_INIT_AUDIO) && door2_init(SDL_INIT_AUDIO) < 0) {
    // SDL 1.2 starts its audio part even with no sound device; only
    // opening the device fails then (Mix_OpenAudio).
    Door_SetError("No available audio device");
  }
  if (wanted & SDL_INIT_VIDEO) {
    // The input is reset only when video goes from down to up, not on a second start.
    if (!videoUp) resetInput();
    videoUp = true;
  }
  initialised |= wanted;
  return 0;
}

int Door_Init(Uint32 flags) {
  Door_ClearError();
  return Door_InitSubSystem(flags);
}

void Door_QuitSubSystem(Uint32 flags) {
  // Only subsystems that are up are shut down.
  Uint32 going = flags & initialised;
  if (going & SDL_INIT_VIDEO) {
    dropScreen();
    // The current cursor is forgotten, not freed.
    if (currentCursor) currentCursor = nullptr;
    videoUp = false;
    resetInput();
  }
  door2_quit_subsystem(going & (SDL_INIT_AUDIO | SDL_INIT_VIDEO));
  initialised &= ~going;
}

Uint32 Door_WasInit(Uint32 flags) {
  // Zero flags ask about every subsystem.
  if (!flags) flags = SDL_INIT_EVERYTHING;
  return initialised & flags;
}

void Door_Quit(void) {
  dropScreen();
  currentCursor = nullptr;
  videoUp = false;
  resetInput();
  initialised = 0;
  door2_quit();
}

// --- Streams ------------------------------------------------------------------
SDL_RWops* Door_RWFromFile(const char* file, const char* mode) {
  if (!file || !*file || !mode || !*mode) {
    Door_SetError("SDL_RWFromFile(): No file or no mode specified");
    return nullptr;
  }
  FILE* fp = std::fopen(file, mode);
  if (!fp) {
    Door_SetError("Couldn't open %s", file);
    return nullptr;
  }
  SDL_RWops* ctx = newStream();
  if (!ctx) {
    std::fclose(fp);
    Door_SetError("Out of memory");
    return nullptr;
  }
  ctx->seek = fileSeek;
  ctx->read = fileRead;
  ctx->write = fileWrite;
  ctx->close = fileClose;
  ctx->hidden.stdio.fp = fp;
  // autoclose makes fileClose close the FILE as well as the stream.
  ctx->hidden.stdio.autoclose = 1;
  return ctx;
}

// Reads and writes go straight into the caller's memory, which must outlive the stream; closing
// frees only the stream.
SDL_RWops* Door_RWFromMem(void* mem, int size) {
  SDL_RWops* ctx = newStream();
  if (!ctx) return nullptr;
  ctx->seek = memSeek;
  ctx->read = memRead;
  ctx->write = memWrite;
  ctx->close = freeStream;
  ctx->hidden.mem.base = static_cast<Uint8*>(mem);
  ctx->hidden.mem.here = ctx->hidden.mem.base;
  ctx->hidden.mem.stop = ctx->hidden.mem.base + size;
  return ctx;
}

SDL_RWops* Door_RWFromConstMem(const void* mem, int size) {
  // Reads and seeks as for Door_RWFromMem, but writes fail.
  SDL_RWops* ctx = Door_RWFromMem(const_cast<void*>(mem), size);
  if (ctx) ctx->write = constMemWrite;
  return ctx;
}

// --- Surfaces -----------------------------------------------------------------
SDL_Surface* Door_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask,
                                   Uint32 Gmask, Uint32 Bmask, Uint32 Amask) {
  (void)flags;  // every surface is a software surface
  // Widths below 16384 keep the pitch within the Uint16 (see pitchFor); heights below 65536 fit
  // clip_rect's Uint16 height.
  if (width >= 16384 || height >= 65536) {
    Door_SetError("Width or height is too large");
    return nullptr;
  }
  SDL_Surface* surface = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
  if (!surface) return nullptr;
  // All-zero masks take the default packing, 5-6-5 at 16 bits.
  surface->format = allocFormat(depth, Rmask, Gmask, Bmask, Amask);
  if (!surface->format) {
    std::free(surface);
    return nullptr;
  }
  // An alpha mask turns on SDL_SRCALPHA, and softBlit then refuses to blit the surface.
  surface->flags = SDL_SWSURFACE | (Amask ? SDL_SRCALPHA : 0);
  surface->w = width;
  surface->h = height;
  surface->pitch = pitchFor(width, surface->format);
  surface->clip_rect.w = Uint16(width);
  surface->clip_rect.h = Uint16(height);
  // A zero-sized surface gets no pixel memory but is still returned.
  if (width && height) {
    // calloc makes a new surface all zero pixels.
    surface->pixels = std::calloc(size_t(height) * surface->pitch, 1);
    if (!surface->pixels) {
      freeFormat(surface->format);
      std::free(surface);
      Door_SetError("Out of memory");
      return nullptr;
    }
  }
  surface->refcount = 1;
  return surface;
}

void Door_FreeSurface(SDL_Surface* surface) {
  // The screen is never freed here, and a surface is freed only when its last reference goes.
  if (!surface || surface == screen) return;
  if (--surface->refcount > 0) return;
  freeFormat(surface->format);
  // Pixels the caller supplied (SDL_PREALLOC) stay; parked pixels are found through pixelMemory.
  if (!(surface->flags & SDL_PREALLOC)) std::free(pixelMemory(surface));
  std::free(surface);
}

int Door_LockSurface(SDL_Surface* surface) {
  // Only the first lock unparks; locks nest by count.
  if (!surface->locked) unpark(surface);
  ++surface->locked;
  return 0;
}

void Door_UnlockSurface(SDL_Surface* surface) {
  if (!surface->locked) return;
  // An unlock without a lock is ignored. The last unlock parks a run-length surface again.
  if (--surface->locked == 0 && (surface->flags & SDL_RLEACCEL)) park(surface);
}

// SDL_RLEACCEL and SDL_RLEACCELOK in the request both become SDL_RLEACCELOK; the coding itself
// waits for a blit.
int Door_SetColorKey(SDL_Surface* surface, Uint32 flag, Uint32 key) {
  if (flag & SDL_SRCCOLORKEY)
    flag = (flag & (SDL_RLEACCEL | SDL_RLEACCELOK)) ? (SDL_SRCCOLORKEY | SDL_RLEACCELOK)
                                                     : SDL_SRCCOLORKEY;
  else
    flag = 0;
  // Flags and key unchanged: nothing is done, and the run-length state stays.
  if (flag == (surface->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK)) &&
      key == surface->format->colorkey)
    return 0;
  runLengthOff(surface);  // the coding is made anew at the next blit
  if (flag) {
    surface->flags |= SDL_SRCCOLORKEY;
    surface->format->colorkey = key;
    if (flag & SDL_RLEACCELOK)
      surface->flags |= SDL_RLEACCELOK;
    else
      surface->flags &= ~SDL_RLEACCELOK;
  } else {
    surface->flags &= ~(SDL_SRCCOLORKEY | SDL_RLEACCELOK);
    surface->format->colorkey = 0;
  }
  return 0;
}

int Door_SetPalette(SDL_Surface* surface, int which, SDL_Color* colors, int firstcolor,
                    int ncolors) {
  (void)which;
  if (!surface || !surface->format->palette) return 0;
  SDL_Palette* palette = surface->format->palette;
  int gotall = 1;
  int palsize = 1 << surface->format->BitsPerPixel;
  // Colours past the end of the palette are dropped and 0 is returned. For example, at 8 bits,
  // first 250 and count 10 copy 6.
  if (ncolors > palsize - firstcolor) {
    ncolors = palsize - firstcolor;
    gotall = 0;
  }
  // The copy is skipped when the caller passes the palette's own storage.
  if (colors != palette->colors + firstcolor && ncolors > 0)
    std::memcpy(palette->colors + firstcolor, colors, size_t(ncolors) * sizeof(SDL_Color));
  ++surface->format_version;
  // A new palette can change every shown pixel, so the whole screen is shown again.
  if (surface == screen) presentRect(0, 0, screen->w, screen->h);
  return gotall;
}

int Door_SetColors(SDL_Surface* surface, SDL_Color* colors, int firstcolor, int ncolors) {
  return Door_SetPalette(surface, SDL_LOGPAL | SDL_PHYSPAL, colors, firstcolor, ncolors);
}

Uint32 Door_MapRGB(const SDL_PixelFormat* const format, const Uint8 r, const Uint8 g,
                   const Uint8 b) {
  // Packed formats get every alpha bit set; white in 5-6-5 gives 0xFFFF. Palettes give the nearest
  // entry.
  if (!format->palette)
    return Uint32(r >> format->Rloss) << format->Rshift |
           Uint32(g >> format->Gloss) << format->Gshift |
           Uint32(b >> format->Bloss) << format->Bshift | format->Amask;
  return findColor(format->palette, r, g, b);
}

void Door_GetRGB(Uint32 pixel, const SDL_PixelFormat* const f, Uint8* r, Uint8* g, Uint8* b) {
  if (!f->palette) {
    // Unlike blits, this fills the low bits from the top ones.
    unsigned v = (pixel & f->Rmask) >> f->Rshift;
    *r = Uint8((v << f->Rloss) + (v >> (8 - (f->Rloss << 1))));
    v = (pixel & f->Gmask) >> f->Gshift;
    *g = Uint8((v << f->Gloss) + (v >> (8 - (f->Gloss << 1))));
    v = (pixel & f->Bmask) >> f->Bshift;
    *b = Uint8((v << f->Bloss) + (v >> (8 - (f->Bloss << 1))));
  } else {
    *r = f->palette->colors[pixel].r;
    *g = f->palette->colors[pixel].g;
    *b = f->palette->colors[pixel].b;
  }
}

SDL_bool Door_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect) {
  if (!surface) return SDL_FALSE;
  SDL_Rect full = {0, 0, Uint16(surface->w), Uint16(surface->h)};
  // A null rectangle sets the clip to the whole surface.
  if (!rect) {
    surface->clip_rect = full;
    return SDL_TRUE;
  }
  // Otherwise the clip is cut to the surface; a rectangle off the surface leaves an empty clip and
  // returns SDL_FALSE.
  return intersect(rect, &full, &surface->clip_rect);
}

int Door_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (!src || !dst) {
    Door_SetError("SDL_UpperBlit: passed a NULL surface");
    return -1;
  }
  // Either surface locked: the blit is refused with -1.
  if (src->locked || dst->locked) {
    Door_SetError("Surfaces must not be locked during blit");
    return -1;
  }
  SDL_Rect fulldst;
  // A null destination rectangle means the origin.
  if (!dstrect) {
    fulldst.x = fulldst.y = 0;
    dstrect = &fulldst;
  }
  int srcx, srcy, w, h;
  if (srcrect) {
    srcx = srcrect->x;
    w = srcrect->w;
    // A negative source origin shortens the width and moves the destination by as much: x = -5
    // with w = 20 gives source x 0, w 15 and destination x + 5.
    if (srcx < 0) {
      w += srcx;
      dstrect->x = Sint16(dstrect->x - srcx);
      srcx = 0;
    }
    int maxw = src->w - srcx;
    if (maxw < w) w = maxw;
    srcy = srcrect->y;
    h = srcrect->h;
    if (srcy < 0) {
      h += srcy;
      dstrect->y = Sint16(dstrect->y - srcy);
      srcy = 0;
    }
    int maxh = src->h - srcy;
    if (maxh < h) h = maxh;
  } else {
    srcx = srcy = 0;
    w = src->w;
    h = src->h;
  }
  const SDL_Rect* clip = &dst->clip_rect;
  // Clipping to the destination's clip rectangle moves the source with it: a clip x of 0 against a
  // destination x of -3 with w 10 gives w 7, destination x 0 and source x + 3.
  int dx = clip->x - dstrect->x;
  if (dx > 0) {
    w -= dx;
    dstrect->x = Sint16(dstrect->x + dx);
    srcx += dx;
  }
  dx = dstrect->x + w - clip->x - clip->w;
  if (dx > 0) w -= dx;
  int dy = clip->y - dstrect->y;
  if (dy > 0) {
    h -= dy;
    dstrect->y = Sint16(dstrect->y + dy);
    srcy += dy;
  }
  dy = dstrect->y + h - clip->y - clip->h;
  if (dy > 0) h -= dy;
  if (w > 0 && h > 0) {
    SDL_Rect sr = {Sint16(srcx), Sint16(srcy), Uint16(w), Uint16(h)};
    // The caller's destination rectangle is left holding the area actually drawn.
    dstrect->w = Uint16(w);
    dstrect->h = Uint16(h);
    return softBlit(src, &sr, dst, dstrect);
  }
  // Nothing left to copy: the rectangle is given zero size and 0 is returned.
  dstrect->w = dstrect->h = 0;
  return 0;
}

int Door_FillRect(SDL_Surface* dst, SDL_Rect* dstrect, Uint32 color) {
  if (dst->format->BitsPerPixel < 8) {
    Door_SetError("Fill rect on unsupported surface format");
    return -1;
  }
  if (dstrect) {
    // Like SDL 1.2, the caller's rectangle is clipped in place.
    if (!intersect(dstrect, &dst->clip_rect, dstrect)) return 0;
  } else {
    // A null rectangle fills the whole clip rectangle.
    dstrect = &dst->clip_rect;
  }
  const int bytes = dst->format->BytesPerPixel;
  for (int y = 0; y < dstrect->h; ++y) {
    Uint8* row = static_cast<Uint8*>(pixelMemory(dst)) + (dstrect->y + y) * dst->pitch + dstrect->x * bytes;
    // The colour is written as a raw pixel value; one-byte pixels use memset, the others go pixel
    // by pixel.
    if (bytes == 1) {
      std::memset(row, int(color & 0xFF), dstrect->w);
    } else {
      for (int x = 0; x < dstrect->w; ++x) writePixel(row + x * bytes, bytes, color);
    }
  }
  return 0;
}

SDL_Surface* Door_ConvertSurface(SDL_Surface* surface, SDL_PixelFormat* format, Uint32 flags) {
  // A target palette that is all black is refused.
  if (format->palette) {
    int i = 0;
    for (; i < format->palette->ncolors; ++i) {
      const SDL_Color& c = format->palette->colors[i];
      if (c.r || c.g || c.b) break;
    }
    if (i == format->palette->ncolors) {
      Door_SetError("Empty destination palette");
      return nullptr;
    }
  }
  SDL_Surface* convert = Door_CreateRGBSurface(flags, surface->w, surface->h, format->BitsPerPixel,
                                               format->Rmask, format->Gmask, format->Bmask,
                                               format->Amask);
  if (!convert) return nullptr;
  // The new surface takes the target's palette and its colour count.
  if (format->palette && convert->format->palette) {
    std::memcpy(convert->format->palette->colors, format->palette->colors,
                size_t(format->palette->ncolors) * sizeof(SDL_Color));
    convert->format->palette->ncolors = format->palette->ncolors;
  }
  Uint32 surfaceFlags = surface->flags;
  Uint32 colorkey = 0;
  Uint8 alpha = 0;
  // With a target that has alpha and no key asked for, the key is dropped. Otherwise it is taken
  // off the source, so the blit copies key-coloured pixels too.
  if (surfaceFlags & SDL_SRCCOLORKEY) {
    if (!(flags & SDL_SRCCOLORKEY) && format->Amask) {
      surfaceFlags &= ~SDL_SRCCOLORKEY;
    } else {
      colorkey = surface->format->colorkey;
      Door_SetColorKey(surface, 0, 0);
    }
  }
  // Surface alpha is taken off for the blit, since softBlit refuses it, and put back afterwards.
  if (surfaceFlags & SDL_SRCALPHA) {
    alpha = surface->format->alpha;
    surface->flags &= ~SDL_SRCALPHA;
  }
  SDL_Rect bounds = {0, 0, Uint16(surface->w), Uint16(surface->h)};
  const Uint32 convertAlpha = convert->flags & SDL_SRCALPHA;
  convert->flags &= ~SDL_SRCALPHA;
  int result = softBlit(surface, &bounds, convert, &bounds);
  convert->flags |= convertAlpha;
  // The new surface gets the source's clip rectangle.
  Door_SetClipRect(convert, &surface->clip_rect);
  if (surfaceFlags & SDL_SRCCOLORKEY) {
    Uint32 cflags = surfaceFlags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK);
    Uint8 r, g, b;
    // The key is carried as a colour, not a number: through GetRGB in the old format and MapRGB in
    // the new one.
    Door_GetRGB(colorkey, surface->format, &r, &g, &b);
    Door_SetColorKey(convert, cflags | (flags & SDL_RLEACCELOK), Door_MapRGB(convert->format, r, g, b));
    Door_SetColorKey(surface, cflags, colorkey);
  }
  if (surfaceFlags & SDL_SRCALPHA) {
    surface->flags |= SDL_SRCALPHA;
    surface->format->alpha = alpha;
  }
  // On a failed blit the new surface is freed only after the source's key and alpha are restored.
  if (result < 0) {
    Door_FreeSurface(convert);
    return nullptr;
  }
  return convert;
}

SDL_Surface* Door_DisplayFormat(SDL_Surface* surface) {
  if (!screen) {
    Door_SetError("No video mode has been set");
    return nullptr;
  }
  // Keeps the source's key, alpha and run-length request for the copy in the screen's format.
  Uint32 flags = SDL_SWSURFACE | (surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK));
  return Door_ConvertSurface(surface, screen->format, flags);
}

// --- BMP files ------------------------------------------------------------------
SDL_Surface* Door_LoadBMP_RW(SDL_RWops* src, int freesrc) {
  SDL_Surface* surface = nullptr;
  bool failed = false;
  if (!src) {
    Door_SetError("Couldn't read from datastream");
    return nullptr;
  }
  // Remembered so a failure can seek the stream back to where it was.
  int start = SDL_RWtell(src);
  char magic[2];
  Uint32 offBits = 0, infoSize = 0, compression = 0, colorsUsed = 0;
  Sint32 width = 0, height = 0;
  Uint16 bitCount = 0;
  Uint32 Rmask = 0, Gmask = 0, Bmask = 0;
  int expand = 0;
  bool topDown = false;
  // The do-while(false) lets each check break out to the shared cleanup below.
  do {
    if (SDL_RWread(src, magic, 1, 2) != 2) {
      Door_SetError("Error reading from datastream");
      failed = true;
      break;
    }
    if (std::strncmp(magic, "BM", 2) != 0) {
      Door_SetError("File is not a Windows BMP file");
      failed = true;
      break;
    }
    readLE32(src);  // file size
    readLE16(src);
    readLE16(src);
    offBits = readLE32(src);
    infoSize = readLE32(src);
    // A 12-byte header has 16-bit sizes and neither a compression field nor a colour count.
    if (infoSize == 12) {
      width = readLE16(src);
      height = readLE16(src);
      readLE16(src);  // planes
      bitCount = readLE16(src);
      compression = 0;
    } else {
      width = Sint32(readLE32(src));
      height = Sint32(readLE32(src));
      readLE16(src);
      bitCount = readLE16(src);
      compression = readLE32(src);
      readLE32(src);  // image size
      readLE32(src);
      readLE32(src);
      colorsUsed = readLE32(src);
      readLE32(src);
    }
    // A top-down picture gives its height negative; the most negative number has no positive
    // twin, and a crafted header must not wrap it round.
    if (width <= 0 || height == 0 || height == std::numeric_limits<Sint32>::min()) {
      Door_SetError("BMP file with bad dimensions (%dx%d)", int(width), int(height));
      failed = true;
      break;
    }
    if (height < 0) {
      topDown = true;
      height = -height;
    }
    // 1- and 4-bit pictures are held as 8-bit indices; expand keeps the file's depth.
    switch (bitCount) {
      case 1:
      case 4:
        expand = bitCount;
        bitCount = 8;
        break;
      case 8: case 15: case 16: case 24: case 32:
        break;
      default:
        // Other depths have no pixel format a surface can hold.
        Door_SetError("%d-bpp BMP images are not supported", bitCount);
        failed = true;
        break;
    }
    if (failed) break;
    bool readMasks = false;
    // Uncompressed with the pixels right after the header: default masks by depth, with 15 and 16
    // bits read as 5-5-5.
    if (compression == 0 && offBits == 14 + infoSize) {
      switch (bitCount) {
        case 15:
        case 16:
          Rmask = 0x7C00, Gmask = 0x03E0, Bmask = 0x001F;
          break;
        case 24:
        case 32:
          Rmask = 0x00FF0000, Gmask = 0x0000FF00, Bmask = 0x000000FF;
          break;
        default:
          break;
      }
    } else if (compression == 0 || compression == 3) {
      // Otherwise masks are read only for 15, 16 and 32 bits; 8 and 24 bits read none.
      readMasks = bitCount == 15 || bitCount == 16 || bitCount == 32;
    } else {
      Door_SetError("Compressed BMP files not supported");
      failed = true;
      break;
    }
    if (readMasks) {
      Rmask = readLE32(src);
      Gmask = readLE32(src);
      Bmask = readLE32(src);
      if (!fitsInAByte(Rmask) || !fitsInAByte(Gmask) || !fitsInAByte(Bmask)) {
        Door_SetError("BMP file with colour masks wider than 8 bits");
        failed = true;
        break;
      }
    }
    surface = Door_CreateRGBSurface(SDL_SWSURFACE, width, height, bitCount, Rmask, Gmask, Bmask, 0);
    if (!surface) {
      failed = true;
      break;
    }
    SDL_Palette* palette = surface->format->palette;
    if (palette) {
      // A colour count of 0 means the full 1 << bitCount.
      if (colorsUsed == 0) {
        colorsUsed = 1u << bitCount;
      } else if (colorsUsed > (1u << bitCount)) {
        Door_SetError("BMP file has an invalid number of colors");
        failed = true;
        break;
      }
      // Each palette entry is stored blue, green, red; the fourth byte exists only after headers
      // that are not 12 bytes.
      for (Uint32 i = 0; i < colorsUsed; ++i) {
        SDL_RWread(src, &palette->colors[i].b, 1, 1);
        SDL_RWread(src, &palette->colors[i].g, 1, 1);
        SDL_RWread(src, &palette->colors[i].r, 1, 1);
        if (infoSize == 12)
          palette->colors[i].unused = 0;
        else
          SDL_RWread(src, &palette->colors[i].unused, 1, 1);
      }
      palette->ncolors = int(colorsUsed);
    }
    // Streams count in int: an offset beyond that is beyond every stream's end.
    Sint64 pixelsAt = Sint64(start) + offBits;
    if (pixelsAt > std::numeric_limits<int>::max() || SDL_RWseek(src, int(pixelsAt), RW_SEEK_SET) < 0) {
      Door_SetError("Error seeking in datastream");
      failed = true;
      break;
    }
    Uint8* top = static_cast<Uint8*>(surface->pixels);
    Uint8* end = top + size_t(surface->h) * surface->pitch;
    int pad;
    if (expand) {
      // Expanded rows are 1 bit or 4 bits a pixel, padded to four bytes: 10 pixels at 1 bit take 2
      // bytes plus 2 of padding.
      int bmpPitch = expand == 1 ? (width + 7) >> 3 : (width + 1) >> 1;
      pad = bmpPitch % 4 ? 4 - bmpPitch % 4 : 0;
    } else {
      // pitchFor already rounds surface rows to four bytes, so pad is 0 here and each read of a
      // full pitch takes the file's padding with it.
      pad = surface->pitch % 4 ? 4 - surface->pitch % 4 : 0;
    }
    // Files stored bottom-up fill from the last row upwards.
    Uint8* bits = topDown ? top : end - surface->pitch;
    while (!failed && bits >= top && bits < end) {
      if (expand) {
        Uint8 pixel = 0;
        int shift = 8 - expand;
        for (int i = 0; i < surface->w; ++i) {
          // A new byte is read every 8 / expand pixels, its top bits first: at 4 bits, 0xAB gives
          // 0xA then 0xB.
          if (i % (8 / expand) == 0 && !SDL_RWread(src, &pixel, 1, 1)) {
            Door_SetError("Error reading from BMP");
            failed = true;
            break;
          }
          bits[i] = Uint8(pixel >> shift);
          pixel = Uint8(pixel << expand);
          // An index beyond the palette's colours fails the whole load.
          if (bits[i] >= colorsUsed) {
            Door_SetError("A BMP image contains a pixel with a color out of the palette");
            failed = true;
            break;
          }
        }
      } else {
        if (SDL_RWread(src, bits, 1, surface->pitch) != surface->pitch) {
          Door_SetError("Error reading from datastream");
          failed = true;
          break;
        }
        // 8-bit indices are checked only when the palette has fewer than 256 colours.
        if (bitCount == 8 && palette && colorsUsed < 256u) {
          for (int i = 0; i < surface->w; ++i) {
            if (bits[i] >= colorsUsed) {
              Door_SetError("A BMP image contains a pixel with a color out of the palette");
              failed = true;
              break;
            }
          }
        }
      }
      if (failed) break;
      Uint8 padByte;
      for (int i = 0; i < pad; ++i) SDL_RWread(src, &padByte, 1, 1);
      bits = topDown ? bits + surface->pitch : bits - surface->pitch;
    }
  } while (false);
  // On failure the stream is seeked back to its start and the surface freed; closing under freesrc
  // happens either way.
  if (failed) {
    if (src) SDL_RWseek(src, start, RW_SEEK_SET);
    if (surface) Door_FreeSurface(surface);
    surface = nullptr;
  }
  if (freesrc && src) SDL_RWclose(src);
  return surface;
}

int Door_SaveBMP_RW(SDL_Surface* saveme, SDL_RWops* dst, int freedst) {
  SDL_Surface* surface = nullptr;
  Door_ClearError();
  if (dst) {
    const SDL_PixelFormat* f = saveme->format;
    // 8-bit paletted surfaces are saved as they are; other paletted depths are refused.
    if (f->palette) {
      if (f->BitsPerPixel == 8)
        surface = saveme;
      else
        Door_SetError("%d bpp BMP files not supported", f->BitsPerPixel);
    } else if (f->BitsPerPixel == 24 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
               f->Bmask == 0x000000FF) {
      surface = saveme;
    } else {
      // Everything other than 24-bit with red in the top byte is first converted into a 24-bit
      // surface of that layout.
      surface = Door_CreateRGBSurface(SDL_SWSURFACE, saveme->w, saveme->h, 24, 0x00FF0000,
                                      0x0000FF00, 0x000000FF, 0);
      if (surface) {
        SDL_Rect bounds = {0, 0, Uint16(saveme->w), Uint16(saveme->h)};
        if (softBlit(saveme, &bounds, surface, &bounds) < 0) {
          Door_FreeSurface(surface);
          Door_SetError("Couldn't convert image to 24 bpp");
          surface = nullptr;
        }
      }
    }
  }
  if (surface) {
    const int bw = surface->w * surface->format->BytesPerPixel;
    int start = SDL_RWtell(dst);
    Door_ClearError();
    // The file size and pixel offset are written as 0 and patched once known.
    SDL_RWwrite(dst, "BM", 2, 1);
    writeLE32(dst, 0);
    writeLE16(dst, 0);
    writeLE16(dst, 0);
    writeLE32(dst, 0);
    // A 40-byte info header with a positive height, so rows are stored bottom-up.
    writeLE32(dst, 40);
    writeLE32(dst, Uint32(surface->w));
    writeLE32(dst, Uint32(surface->h));
    writeLE16(dst, 1);
    writeLE16(dst, surface->format->BitsPerPixel);
    writeLE32(dst, 0);
    writeLE32(dst, Uint32(surface->h * surface->pitch));
    writeLE32(dst, 0);
    writeLE32(dst, 0);
    writeLE32(dst, surface->format->palette ? Uint32(surface->format->palette->ncolors) : 0);
    writeLE32(dst, 0);
    if (surface->format->palette) {
      const SDL_Palette* palette = surface->format->palette;
      for (int i = 0; i < palette->ncolors; ++i) {
        const SDL_Color& c = palette->colors[i];
        Uint8 bgra[4] = {c.b, c.g, c.r, c.unused};
        SDL_RWwrite(dst, bgra, 1, 4);
      }
    }
    // The pixel offset is patched in after the palette, since only then is it known.
    int offBits = SDL_RWtell(dst) - start;
    SDL_RWseek(dst, start + 10, RW_SEEK_SET);
    writeLE32(dst, Uint32(offBits));
    SDL_RWseek(dst, start + offBits, RW_SEEK_SET);
    const Uint8* pixels = static_cast<const Uint8*>(pixelMemory(surface));
    // Rows go out last first, each as its pixel bytes only and padded with zeros to four bytes.
    const Uint8* bits = pixels + surface->h * surface->pitch;
    int pad = bw % 4 ? 4 - bw % 4 : 0;
    const Uint8 zeros[4] = {0, 0, 0, 0};
    while (bits > pixels) {
      bits -= surface->pitch;
      if (SDL_RWwrite(dst, bits, 1, bw) != bw) {
        Door_SetError("Error writing to datastream");
        break;
      }
      if (pad) SDL_RWwrite(dst, zeros, 1, pad);
    }
    // The total size is patched at offset 2, and the stream then returns to the end.
    int size = SDL_RWtell(dst) - start;
    SDL_RWseek(dst, start + 2, RW_SEEK_SET);
    writeLE32(dst, Uint32(size));
    SDL_RWseek(dst, start + size, RW_SEEK_SET);
    if (surface != saveme) Door_FreeSurface(surface);
  }
  if (freedst && dst) SDL_RWclose(dst);
  // Success means no error was set since the clear above, which a failed stream write would also
  // set.
  return Door_GetError()[0] == '\0' ? 0 : -1;
}

// --- Video ----------------------------------------------------------------------
SDL_Surface* Door_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  if (!videoUp && Door_InitSubSystem(SDL_INIT_VIDEO) < 0) return nullptr;
  // A depth of 0 means 16 bits.
  if (bpp == 0) bpp = 16;
  if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) {
    Door_SetError("Invalid bits per pixel (range is {8...32})");
    return nullptr;
  }
  // The window is opened before the old screen goes, so a failure leaves the old screen in place.
  if (door2_open_window(width, height, captionTitle, (flags & SDL_RESIZABLE) != 0) < 0)
    return nullptr;
  dropScreen();
  // Zero masks give the default packing, 5-6-5 at 16 bits.
  SDL_Surface* surface = Door_CreateRGBSurface(SDL_SWSURFACE, width, height, bpp, 0, 0, 0, 0);
  if (!surface) return nullptr;
  surface->flags |= flags & (SDL_FULLSCREEN | SDL_RESIZABLE | SDL_NOFRAME |
                             (bpp == 8 ? SDL_HWPALETTE : 0));
  screen = surface;
  // The shown buffer starts black at the new size.
  screenXrgb.assign(size_t(width) * height, 0);
  // The pointer starts at the middle of the screen.
  mouseX = width / 2;
  mouseY = height / 2;
  return screen;
}

SDL_Surface* Door_GetVideoSurface(void) { return screen; }

void Door_UpdateRect(SDL_Surface* target, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  if (!target || target != screen) return;
  // All zeros mean the whole screen; rectangles on other surfaces are ignored.
  if (x == 0 && y == 0 && w == 0 && h == 0) {
    w = Uint32(screen->w);
    h = Uint32(screen->h);
  }
  presentRect(x, y, int(w), int(h));
}

void Door_UpdateRects(SDL_Surface* target, int numrects, SDL_Rect* rects) {
  for (int i = 0; i < numrects; ++i)
    Door_UpdateRect(target, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
}

int Door_Flip(SDL_Surface* target) {
  Door_UpdateRect(target, 0, 0, 0, 0);
  return 0;
}

// --- Window manager -------------------------------------------------------------
void Door_WM_SetCaption(const char* title, const char* icon) {
  if (title) {
    // Copied and cut to 255 characters; only the title reaches the window.
    std::snprintf(captionTitle, sizeof captionTitle, "%s", title);
    door2_set_caption(captionTitle);
  }
  if (icon) std::snprintf(captionIcon, sizeof captionIcon, "%s", icon);
}

void Door_WM_GetCaption(char** title, char** icon) {
  if (title) *title = captionTitle;
  if (icon) *icon = captionIcon;
}

void Door_WM_SetIcon(SDL_Surface* icon, Uint8* mask) {
  if (!icon) return;
  // Builds opaque ARGB pixels, with colours through Door_GetRGB, so low bits are filled.
  std::vector<Uint32> argb(size_t(icon->w) * icon->h);
  const int bytes = icon->format->BytesPerPixel;
  for (int y = 0; y < icon->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(pixelMemory(icon)) + y * icon->pitch;
    for (int x = 0; x < icon->w; ++x) {
      Uint32 pixel = readPixel(row + x * bytes, bytes);
      Uint8 r, g, b;
      Door_GetRGB(pixel, icon->format, &r, &g, &b);
      bool opaque = true;
      // Mask rows are (w + 7) / 8 bytes, most significant bit first. Without a mask, the colour
      // key makes pixels transparent; without either, every pixel is opaque.
      if (mask)
        opaque = (mask[y * ((icon->w + 7) / 8) + x / 8] >> (7 - x % 8)) & 1;
      else if (icon->flags & SDL_SRCCOLORKEY)
        opaque = pixel != icon->format->colorkey;
      argb[size_t(y) * icon->w + x] = (opaque ? 0xFF000000u : 0) | Uint32(r) << 16 | Uint32(g) << 8 | b;
    }
  }
  door2_set_icon(argb.data(), icon->w, icon->h);
}

int Door_WM_IconifyWindow(void) {
  // A browser page cannot minimise itself; the desktop build's answer to a
  // refused request is 0 as well.
  return 0;
}

// --- Cursor and mouse -----------------------------------------------------------
int Door_ShowCursor(int toggle) { return door2_show_cursor(toggle); }

SDL_Cursor* Door_CreateCursor(Uint8* data, Uint8* mask, int w, int h, int hot_x, int hot_y) {
  // The width rounds up to a multiple of 8 (10 becomes 16), and the hot spot is checked against
  // that width.
  w = (w + 7) & ~7;
  if (hot_x < 0 || hot_y < 0 || hot_x >= w || hot_y >= h) {
    Door_SetError("Cursor hot spot doesn't lie within cursor");
    return nullptr;
  }
  SDL_Cursor* cursor = static_cast<SDL_Cursor*>(std::calloc(1, sizeof(SDL_Cursor)));
  if (!cursor) return nullptr;
  const size_t bytes = size_t(w / 8) * h;
  cursor->area.w = Uint16(w);
  cursor->area.h = Uint16(h);
  cursor->hot_x = Sint16(hot_x);
  cursor->hot_y = Sint16(hot_y);
  // Data and mask share one block, the mask right after the data, so freeing data frees both.
  cursor->data = static_cast<Uint8*>(std::malloc(bytes * 2));
  if (!cursor->data) {
    std::free(cursor);
    return nullptr;
  }
  cursor->mask = cursor->data + bytes;
  std::memcpy(cursor->data, data, bytes);
  std::memcpy(cursor->mask, mask, bytes);
  // SDL 1.2 draws a cursor itself where the system cannot; SDL 2's dummy
  // driver (tests under node) has no cursors at all, so the cursor then just
  // stays without a system one.
  cursor->wm_cursor = static_cast<struct WMcursor*>(door2_create_cursor(data, mask, w, h, hot_x, hot_y));
  return cursor;
}

void Door_SetCursor(SDL_Cursor* cursor) {
  if (!cursor) return;  // SDL 1.2 only redraws the current cursor then
  currentCursor = cursor;
  if (cursor->wm_cursor) door2_set_cursor(cursor->wm_cursor);
}

SDL_Cursor* Door_GetCursor() { return currentCursor; }

void Door_FreeCursor(SDL_Cursor* cursor) {
  // The current cursor is never freed.
  if (!cursor || cursor == currentCursor) return;
  if (cursor->wm_cursor) door2_free_cursor(cursor->wm_cursor);
  std::free(cursor->data);
  std::free(cursor);
}

void Door_WarpMouse(Uint16 x, Uint16 y) {
  if (!screen) return;
  // Moves the real pointer and posts a motion event at once when the position changes.
  door2_warp_mouse(x, y);
  privateMotion(x, y);
}

// --- Events ---------------------------------------------------------------------
void Door_PumpEvents(void) {
  // Nothing is read before video is up.
  if (!videoUp) return;
  DoorInput in;
  while (door2_next_input(&in)) translate(in);
  // Repeats are checked after the new input, so a release in this pump stops its key's repeat
  // first.
  checkKeyRepeat();
}

int Door_PollEvent(SDL_Event* event) {
  Door_PumpEvents();
  if (queue.empty()) return 0;
  // A null event reports that one is waiting without taking it out.
  if (event) {
    *event = queue.front();
    queue.pop_front();
  }
  return 1;
}

int Door_WaitEvent(SDL_Event* event) {
  for (;;) {
    Door_PumpEvents();
    if (!queue.empty()) {
      if (event) {
        *event = queue.front();
        queue.pop_front();
      }
      return 1;
    }
    // Polls every 10 ms and never returns 0.
    door2_delay(10);
  }
}

int Door_PushEvent(SDL_Event* event) {
  // Skips processEvents, so a disabled type can still be pushed.
  if (int(queue.size()) >= maxQueued) return -1;
  queue.push_back(*event);
  return 0;
}

Uint8 Door_EventState(Uint8 type, int state) {
  SDL_Event bitbucket;
  // 0xFF sets every type and reports SDL_ENABLE when any type was not ignored.
  if (type == 0xFF) {
    Uint8 current = SDL_IGNORE;
    for (int t = 0; t < SDL_NUMEVENTS; ++t) {
      if (processEvents[t] != SDL_IGNORE) current = SDL_ENABLE;
      processEvents[t] = Uint8(state);
    }
    // Draining polls, so input pumped meanwhile is dropped too.
    while (Door_PollEvent(&bitbucket) > 0) {
    }
    return current;
  }
  if (type >= SDL_NUMEVENTS) return SDL_IGNORE;
  Uint8 current = processEvents[type];
  // Any other state only reports the current setting, without change or flush.
  if (state == SDL_IGNORE || state == SDL_ENABLE) {
    // Changing what is delivered drops everything pending, as in SDL 1.2.
    processEvents[type] = Uint8(state);
    while (Door_PollEvent(&bitbucket) > 0) {
    }
  }
  return current;
}

Uint8* Door_GetKeyState(int* numkeys) {
  if (numkeys) *numkeys = SDLK_LAST;
  // The live array, which changes as events are pumped.
  return keyState;
}

SDLMod Door_GetModState(void) { return modState; }

int Door_EnableUNICODE(int enable) {
  int previous = unicodeEnabled;
  // Values other than 0 or 1 only report the current setting.
  if (enable == 0 || enable == 1) unicodeEnabled = enable;
  return previous;
}

int Door_EnableKeyRepeat(int delay, int interval) {
  if (delay < 0 || interval < 0) {
    Door_SetError("keyboard repeat value less than zero");
    return -1;
  }
  // Any pending repeat is cancelled; a delay of 0 turns auto-repeat off.
  repeat.firstTime = false;
  repeat.delay = delay;
  repeat.interval = interval;
  repeat.timestamp = 0;
  return 0;
}

void Door_GetKeyRepeat(int* delay, int* interval) {
  *delay = repeat.delay;
  *interval = repeat.interval;
}

// --- Sound ----------------------------------------------------------------------
static int streamRead(void* stream, void* ptr, int size, int maxnum) {
  // These adapters let door2_load_wav read, seek and close an SDL 1.2 stream.
  SDL_RWops* rw = static_cast<SDL_RWops*>(stream);
  return SDL_RWread(rw, ptr, size, maxnum);
}

static int streamSeek(void* stream, int offset, int whence) {
  SDL_RWops* rw = static_cast<SDL_RWops*>(stream);
  return SDL_RWseek(rw, offset, whence);
}

static int streamClose(void* stream) {
  SDL_RWops* rw = static_cast<SDL_RWops*>(stream);
  return SDL_RWclose(rw);
}

Mix_Chunk* Door_Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  if (!src) {
    Door_SetError("Mix_LoadWAV_RW with NULL src");
    return nullptr;
  }
  // freesrc is passed on, so closing the stream is left to door2_load_wav.
  return static_cast<Mix_Chunk*>(door2_load_wav(src, streamRead, streamSeek, streamClose, freesrc));
}

// --- Test hooks -------------------------------------------------------------------
int Door_TestPushKey(const char* keyName, int down, int mod) {
  // Each test hook hands its input to the SDL 2 side, and it comes back through Door_PumpEvents
  // like real input.
  return door2_push_key(keyName, down, mod);
}

int Door_TestPushText(const char* utf8) { return door2_push_text(utf8); }

int Door_TestPushMouse(int x, int y, int button, int down) {
  return door2_push_mouse(x, y, button, down);
}

}  // extern "C"
