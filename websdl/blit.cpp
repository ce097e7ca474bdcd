// Blits and fills: the clipping of SDL_UpperBlit and SDL_FillRect and the pixel copies of SDL 1.2's
// software blitters (SDL_blit*.c), the game's own combinations in loops of their own.
#include <wasm_simd128.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "door.h"

// SDL 1.2 keeps a run-length coded picture's runs in its blit map; so does the door, for the
// colour-keyed 16-bit pictures: per row, pairs of (pixels of the key, pixels to copy) from the
// left, so that a blit copies the pictures' opaque runs whole and never looks at the key's
// pixels again. The runs are made at the first blit after the pixels could have changed.
struct SDL_BlitMap {
  std::vector<Uint32> rowStart;  // each row's first pair in `pairs`, and the end of the last row
  std::vector<Uint16> pairs;
};

namespace door {

void forgetRuns(SDL_Surface* s) {
  delete s->map;
  s->map = nullptr;
}

namespace {

SDL_BlitMap* runsOf(SDL_Surface* s, Uint16 key, Uint16 colourBits) {
  if (s->map) return s->map;
  SDL_BlitMap* runs = new (std::nothrow) SDL_BlitMap;
  if (!runs) return nullptr;
  const Uint8* pixels = static_cast<const Uint8*>(pixelMemory(s));
  runs->rowStart.reserve(size_t(s->h) + 1);
  for (int y = 0; y < s->h; ++y) {
    runs->rowStart.push_back(Uint32(runs->pairs.size()));
    const Uint16* row = reinterpret_cast<const Uint16*>(pixels + size_t(y) * s->pitch);
    for (int x = 0; x < s->w;) {
      int start = x;
      while (x < s->w && (row[x] & colourBits) == key) ++x;
      runs->pairs.push_back(Uint16(x - start));
      start = x;
      while (x < s->w && (row[x] & colourBits) != key) ++x;
      runs->pairs.push_back(Uint16(x - start));
    }
  }
  runs->rowStart.push_back(Uint32(runs->pairs.size()));
  s->map = runs;
  return runs;
}

// The opaque runs within the clipped rectangle sr of the picture's pixels, to `to`.
void blitRuns(const SDL_BlitMap& runs, const Uint8* pixels, int pitch, const SDL_Rect* sr, Uint8* to,
              int toPitch) {
  const int left = sr->x, right = sr->x + sr->w;
  for (int y = 0; y < sr->h; ++y) {
    const int row = sr->y + y;
    const Uint16* s = reinterpret_cast<const Uint16*>(pixels + size_t(row) * pitch);
    Uint16* d = reinterpret_cast<Uint16*>(to + size_t(y) * toPitch);
    int x = 0;
    for (Uint32 i = runs.rowStart[row]; i < runs.rowStart[row + 1] && x < right; i += 2) {
      x += runs.pairs[i];
      const int from = std::max(x, left), until = std::min(x + runs.pairs[i + 1], right);
      if (from < until) std::memcpy(d + (from - left), s + from, size_t(until - from) * sizeof(Uint16));
      x += runs.pairs[i + 1];
    }
  }
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  // SDL 1.2 treats two packed formats as the same when depth, red and alpha
  // masks agree.
  return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Amask == b->Amask;
}

bool samePalette(const SDL_Palette* src, const SDL_Palette* dst) {
  return src->ncolors <= dst->ncolors &&
         std::memcmp(src->colors, dst->colors, size_t(src->ncolors) * sizeof(SDL_Color)) == 0;
}

// What each colour of a paletted picture becomes on a target: SDL 1.2 keeps this table in the
// picture's blit map until a palette changes. The door keeps the last few tables it made with
// the colours and the target format they were made from, so that a frame's blits between the
// same surfaces do not search the target's palette for each of 256 colours again.
struct ColourMap {
  int fromCount = -1;  // none made yet
  SDL_Color from[256];
  int toCount = 0;     // the target's palette, if it has one
  SDL_Color to[256];
  Uint32 masks[4] = {}, shifts[4] = {}, losses[4] = {}, alpha = 0;  // else its packed format
  Uint32 colours[256];
};

const int keptColourMaps = 4;

void packedFormat(const SDL_PixelFormat* sf, const SDL_PixelFormat* df, Uint32* masks, Uint32* shifts,
                  Uint32* losses, Uint32* alpha) {
  const Uint32 m[4] = {df->Rmask, df->Gmask, df->Bmask, df->Amask};
  const Uint32 s[4] = {df->Rshift, df->Gshift, df->Bshift, df->Ashift};
  const Uint32 l[4] = {df->Rloss, df->Gloss, df->Bloss, df->Aloss};
  std::copy(m, m + 4, masks);
  std::copy(s, s + 4, shifts);
  std::copy(l, l + 4, losses);
  *alpha = df->Amask ? sf->alpha : 0;
}

bool sameColours(int count, const SDL_Color* colours, const SDL_Palette* palette) {
  return count == palette->ncolors && std::memcmp(colours, palette->colors, size_t(count) * sizeof(SDL_Color)) == 0;
}

bool madeFor(const ColourMap& map, const SDL_PixelFormat* sf, const SDL_PixelFormat* df) {
  if (!sameColours(map.fromCount, map.from, sf->palette)) return false;
  if (df->palette) return sameColours(map.toCount, map.to, df->palette);
  Uint32 masks[4], shifts[4], losses[4], alpha;
  packedFormat(sf, df, masks, shifts, losses, &alpha);
  return map.toCount == 0 && std::equal(masks, masks + 4, map.masks) && std::equal(shifts, shifts + 4, map.shifts) &&
         std::equal(losses, losses + 4, map.losses) && alpha == map.alpha;
}

void makeColourMap(const SDL_PixelFormat* sf, const SDL_PixelFormat* df, ColourMap* map) {
  const SDL_Palette* from = sf->palette;
  map->fromCount = from->ncolors;
  std::copy(from->colors, from->colors + from->ncolors, map->from);
  map->toCount = df->palette ? df->palette->ncolors : 0;
  if (df->palette) std::copy(df->palette->colors, df->palette->colors + map->toCount, map->to);
  packedFormat(sf, df, map->masks, map->shifts, map->losses, &map->alpha);
  std::fill(map->colours, map->colours + 256, 0u);
  for (int i = 0; i < from->ncolors; ++i) {
    const SDL_Color& c = from->colors[i];
    map->colours[i] = df->palette ? findColor(df->palette, c.r, c.g, c.b) : pixelOf(df, c.r, c.g, c.b, map->alpha);
  }
}

// The table for a blit from the paletted format sf to df; valid until the next call.
const Uint32* colourMap(const SDL_PixelFormat* sf, const SDL_PixelFormat* df) {
  static ColourMap kept[keptColourMaps];
  static int oldest = 0;
  for (const ColourMap& map : kept)
    if (madeFor(map, sf, df)) return map.colours;
  ColourMap& made = kept[oldest];
  oldest = (oldest + 1) % keptColourMaps;
  makeColourMap(sf, df, &made);
  return made.colours;
}

// Copies every pixel whose colour is not the key (16-bit pixels of one format).
void blitKeyed16(const Uint8* from, int fromPitch, Uint8* to, int toPitch, int w, int h, Uint16 key,
                 Uint16 colourBits) {
  for (int y = 0; y < h; ++y) {
    const Uint16* s = reinterpret_cast<const Uint16*>(from + y * fromPitch);
    Uint16* d = reinterpret_cast<Uint16*>(to + y * toPitch);
    int x = 0;
    // Eight pixels at a time: the lanes that hold the key keep the target's pixel.
    const v128_t keyLanes = wasm_i16x8_splat(static_cast<int16_t>(key));
    const v128_t colourLanes = wasm_i16x8_splat(static_cast<int16_t>(colourBits));
    for (; x + 8 <= w; x += 8) {
      v128_t source = wasm_v128_load(s + x);
      v128_t target = wasm_v128_load(d + x);
      v128_t transparent = wasm_i16x8_eq(wasm_v128_and(source, colourLanes), keyLanes);
      wasm_v128_store(d + x, wasm_v128_bitselect(target, source, transparent));
    }
    for (; x < w; ++x) {
      if ((s[x] & colourBits) != key) d[x] = s[x];
    }
  }
}

// 8-bit pixels through their palette's 16-bit colours, the key's index left out when keyed.
void blitMapped8To16(const Uint8* from, int fromPitch, Uint8* to, int toPitch, int w, int h,
                     const Uint32* colours, bool keyed, Uint32 key) {
  for (int y = 0; y < h; ++y) {
    const Uint8* s = from + y * fromPitch;
    Uint16* d = reinterpret_cast<Uint16*>(to + y * toPitch);
    for (int x = 0; x < w; ++x) {
      if (keyed && s[x] == key) continue;
      d[x] = Uint16(colours[s[x]]);
    }
  }
}

}  // namespace

// Copies w x h pixels; src and dst rectangles are already clipped.
int softBlit(SDL_Surface* src, const SDL_Rect* sr, SDL_Surface* dst, const SDL_Rect* dr) {
  const SDL_PixelFormat* sf = src->format;
  const SDL_PixelFormat* df = dst->format;
  const bool keyed = (src->flags & SDL_SRCCOLORKEY) != 0;
  const bool alpha = (src->flags & SDL_SRCALPHA) && (sf->alpha != SDL_ALPHA_OPAQUE || sf->Amask);
  if (alpha) {
    Door_SetError("Blit combination not supported");
    return -1;
  }
  if (sf->BitsPerPixel < 8 || df->BitsPerPixel < 8) {
    Door_SetError("Blit combination not supported");
    return -1;
  }
  forgetRuns(dst);  // its pixels change
  const int sb = sf->BytesPerPixel, db = df->BytesPerPixel;
  const int w = sr->w, h = sr->h;
  const Uint8* sp = static_cast<const Uint8*>(pixelMemory(src)) + sr->y * src->pitch + sr->x * sb;
  Uint8* dp = static_cast<Uint8*>(pixelMemory(dst)) + dr->y * dst->pitch + dr->x * db;

  bool identity;
  const Uint32* map = nullptr;
  if (sf->palette) {
    identity = df->palette && samePalette(sf->palette, df->palette) && sf->BitsPerPixel == df->BitsPerPixel;
    if (!identity) map = colourMap(sf, df);
  } else if (df->palette) {
    Door_SetError("Blit combination not supported");
    return -1;
  } else {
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
    if (src == dst && dp > sp) {
      for (int y = h - 1; y >= 0; --y)
        std::memmove(dp + y * dst->pitch, sp + y * src->pitch, bytes);
    } else {
      for (int y = 0; y < h; ++y) std::memmove(dp + y * dst->pitch, sp + y * src->pitch, bytes);
    }
    return 0;
  }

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
    SDL_BlitMap* runs = (src->flags & SDL_RLEACCEL) && src != dst ? runsOf(src, Uint16(key), Uint16(rgbmask)) : nullptr;
    if (runs) {
      blitRuns(*runs, static_cast<const Uint8*>(pixelMemory(src)), src->pitch, sr, dp, dst->pitch);
    } else {
      blitKeyed16(sp, src->pitch, dp, dst->pitch, w, h, Uint16(key), Uint16(rgbmask));
    }
    return 0;
  }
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
        unsigned r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
        r = (r5 << 3) | (r5 >> 2);
        g = (g6 << 2) | (g6 >> 4);
        b = (b5 << 3) | (b5 >> 2);
        writePixel(d, db, (df->Amask ? df->Amask : 0) | (r << 16) | (g << 8) | b);
        continue;
      }
      channelsOf(pixel, sf, &r, &g, &b, &a);
      if (!sf->Amask) a = sf->alpha;
      writePixel(d, db, pixelOf(df, r, g, b, df->Amask ? a : 0));
    }
  }
  return 0;
}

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

}  // namespace door

using namespace door;

extern "C" {

int Door_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (!src || !dst) {
    Door_SetError("SDL_UpperBlit: passed a NULL surface");
    return -1;
  }
  if (src->locked || dst->locked) {
    Door_SetError("Surfaces must not be locked during blit");
    return -1;
  }
  SDL_Rect fulldst;
  if (!dstrect) {
    fulldst.x = fulldst.y = 0;
    dstrect = &fulldst;
  }
  int srcx, srcy, w, h;
  if (srcrect) {
    srcx = srcrect->x;
    w = srcrect->w;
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
    dstrect->w = Uint16(w);
    dstrect->h = Uint16(h);
    return softBlit(src, &sr, dst, dstrect);
  }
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
    dstrect = &dst->clip_rect;
  }
  forgetRuns(dst);
  const int bytes = dst->format->BytesPerPixel;
  for (int y = 0; y < dstrect->h; ++y) {
    Uint8* row = static_cast<Uint8*>(pixelMemory(dst)) + (dstrect->y + y) * dst->pitch + dstrect->x * bytes;
    if (bytes == 1) {
      std::memset(row, int(color & 0xFF), dstrect->w);
    } else if (bytes == 2) {
      std::fill_n(reinterpret_cast<Uint16*>(row), dstrect->w, Uint16(color));
    } else {
      for (int x = 0; x < dstrect->w; ++x) writePixel(row + x * bytes, bytes, color);
    }
  }
  return 0;
}

}  // extern "C"
