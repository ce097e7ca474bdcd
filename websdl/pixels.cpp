// Pixel formats: masks, shifts and losses, palettes, and colours mapped to pixels and back by
// SDL 1.2's rules (SDL_pixels.c).
#include <cstdlib>

#include "door.h"

namespace door {

// Shift is the number of zero bits below the mask, and loss is 8 minus the run of one bits that
// follows. So 0xF800 gives shift 11 and loss 3, and only the lowest run of ones is counted.
void maskShiftLoss(Uint32 mask, Uint8* shift, Uint8* loss) {
  *shift = 0;
  *loss = 8;
  // An empty mask would keep the first loop from ending; returning here leaves shift 0 and loss 8,
  // so the channel takes no bits.
  if (!mask) return;
  for (; !(mask & 1); mask >>= 1) ++*shift;
  for (; mask & 1; mask >>= 1) --*loss;
}

void freeFormat(SDL_PixelFormat* format) {
  if (!format) return;
  if (format->palette) {
    std::free(format->palette->colors);
    std::free(format->palette);
  }
  std::free(format);
}

// Masks that are given are used as they stand. Without masks, formats above 8 bits get SDL 1.2's
// default packing. Formats of 8 bits or fewer also get a zeroed palette of 1 << bpp colours.
SDL_PixelFormat* allocFormat(int bpp, Uint32 Rmask, Uint32 Gmask, Uint32 Bmask, Uint32 Amask) {
  SDL_PixelFormat* format = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
  if (!format) return nullptr;
  format->alpha = SDL_ALPHA_OPAQUE;
  format->BitsPerPixel = Uint8(bpp);
  format->BytesPerPixel = Uint8((bpp + 7) / 8);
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
    // For 16 bits, depth / 3 is 5 and depth % 3 is 1, so losses 3, 2, 3 and shifts 11, 5, 0 give
    // masks 0xF800, 0x07E0, 0x001F. 15 bits give 0x7C00, 0x03E0, 0x001F, and 24 or 32 bits give
    // 0xFF0000, 0xFF00, 0xFF.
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
    format->Rloss = format->Gloss = format->Bloss = format->Aloss = 8;
  }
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
    // A two-colour palette made without masks is white at index 0 and black at index 1.
    if (ncolors == 2 && !(Rmask || Gmask || Bmask)) {
      colors[0].r = colors[0].g = colors[0].b = 0xFF;
    }
  }
  return format;
}

// The nearest entry wins by squared distance. Because the test is strictly less-than, a tie keeps
// the lower index; an exact match stops the search, and an empty palette gives 0. With black and
// white entries, (200,200,200) scores 120000 against 9075 and gives 1.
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

}  // namespace door

using namespace door;

extern "C" {

// Each channel drops its loss bits and moves to its shift, and Amask is or-ed in so the pixel is
// opaque. In 5-6-5, (255,128,0) gives 31 << 11 | 32 << 5 = 0xFC00.
Uint32 Door_MapRGB(const SDL_PixelFormat* const format, const Uint8 r, const Uint8 g,
                   const Uint8 b) {
  if (!format->palette)
    return Uint32(r >> format->Rloss) << format->Rshift |
           Uint32(g >> format->Gloss) << format->Gshift |
           Uint32(b >> format->Bloss) << format->Bshift | format->Amask;
  return findColor(format->palette, r, g, b);
}

void Door_GetRGB(Uint32 pixel, const SDL_PixelFormat* const f, Uint8* r, Uint8* g, Uint8* b) {
  // In this fill, a 5-bit value of 31 with loss 3 becomes 248 + (31 >> 2) = 255, and 16 becomes
  // 128 + 4 = 132.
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

}  // extern "C"
