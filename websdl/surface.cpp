// Surfaces: made and freed, locked, colour keys, palettes, clipping and conversion to another
// format (SDL_surface.c), with SDL 1.2's run-length coding as the game sees it in the flags.
#include <cstdlib>
#include <cstring>

#include "door.h"

namespace door {

// Each row is rounded up to a multiple of 4 bytes: 5 pixels of 24 bits need 15 bytes and get 16,
// and 10 pixels of 1 bit take 2 bytes and get 4. The width limit in Door_CreateRGBSurface keeps
// 32-bit rows within Uint16, at most 16383 * 4 = 65532.
Uint16 pitchFor(int w, const SDL_PixelFormat* format) {
  unsigned pitch = unsigned(w) * format->BytesPerPixel;
  if (format->BitsPerPixel == 1) pitch = (pitch + 7) / 8;
  if (format->BitsPerPixel == 4) pitch = (pitch + 1) / 2;
  pitch = (pitch + 3) & ~3u;
  return Uint16(pitch);
}

// SDL 1.2 keeps a run-length coded picture only in coded form: its pixels
// pointer is NULL unless the surface is locked. The door keeps the pixel
// memory as it is and only hides the pointer (parked in hwdata) meanwhile,
// so code that forgets to lock fails here as it fails on the desktop.
void* pixelMemory(SDL_Surface* s) {
  // Whichever of the two fields holds the pointer is the memory, whether it is locked or parked.
  return s->pixels ? s->pixels : reinterpret_cast<void*>(s->hwdata);
}

// Parking a second time does nothing, because the first call has already moved the pointer out of
// pixels.
void park(SDL_Surface* s) {
  if (s->pixels) {
    s->hwdata = reinterpret_cast<struct private_hwdata*>(s->pixels);
    s->pixels = nullptr;
  }
}

void unpark(SDL_Surface* s) {
  if (!s->pixels && s->hwdata) {
    s->pixels = reinterpret_cast<void*>(s->hwdata);
    s->hwdata = nullptr;
  }
}

// A locked surface keeps its pointer; the last unlock parks it.
void runLengthOn(SDL_Surface* s) {
  s->flags |= SDL_RLEACCEL;
  if (!s->locked) park(s);
}

void runLengthOff(SDL_Surface* s) {
  forgetRuns(s);
  s->flags &= ~SDL_RLEACCEL;
  unpark(s);
}

}  // namespace door

using namespace door;

extern "C" {

// Flags are ignored, and a nonzero Amask alone sets SDL_SRCALPHA. The clip rectangle covers the
// whole surface, and a zero width or height gets no pixel memory and a null pixels pointer.
SDL_Surface* Door_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask,
                                   Uint32 Gmask, Uint32 Bmask, Uint32 Amask) {
  (void)flags;  // every surface is a software surface
  if (width >= 16384 || height >= 65536) {
    Door_SetError("Width or height is too large");
    return nullptr;
  }
  SDL_Surface* surface = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
  if (!surface) return nullptr;
  surface->format = allocFormat(depth, Rmask, Gmask, Bmask, Amask);
  if (!surface->format) {
    std::free(surface);
    return nullptr;
  }
  surface->flags = SDL_SWSURFACE | (Amask ? SDL_SRCALPHA : 0);
  surface->w = width;
  surface->h = height;
  surface->pitch = pitchFor(width, surface->format);
  surface->clip_rect.w = Uint16(width);
  surface->clip_rect.h = Uint16(height);
  if (width && height) {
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
  // The screen is never freed here, and a surface still held by another reference only loses one
  // count.
  if (!surface || surface == screen) return;
  if (--surface->refcount > 0) return;
  freeFormat(surface->format);
  forgetRuns(surface);
  // Pixels supplied by the caller (SDL_PREALLOC) stay the caller's; otherwise pixelMemory finds
  // the memory to free whether it is parked or not.
  if (!(surface->flags & SDL_PREALLOC)) std::free(pixelMemory(surface));
  std::free(surface);
}

// Locks nest: only the first one unparks, and every call returns 0.
int Door_LockSurface(SDL_Surface* surface) {
  forgetRuns(surface);  // the pixels may change while locked
  if (!surface->locked) unpark(surface);
  ++surface->locked;
  return 0;
}

void Door_UnlockSurface(SDL_Surface* surface) {
  if (!surface->locked) return;
  // An unlock with no lock held is ignored, and the last unlock parks the pointer again on a
  // run-length surface.
  if (--surface->locked == 0 && (surface->flags & SDL_RLEACCEL)) park(surface);
}

int Door_SetColorKey(SDL_Surface* surface, Uint32 flag, Uint32 key) {
  // Asking for SDL_RLEACCEL or SDL_RLEACCELOK along with the key keeps only SDL_RLEACCELOK, and
  // without SDL_SRCCOLORKEY both are dropped. So SDL_SRCCOLORKEY | SDL_RLEACCEL becomes
  // SDL_SRCCOLORKEY | SDL_RLEACCELOK.
  if (flag & SDL_SRCCOLORKEY)
    flag = (flag & (SDL_RLEACCEL | SDL_RLEACCELOK)) ? (SDL_SRCCOLORKEY | SDL_RLEACCELOK)
                                                     : SDL_SRCCOLORKEY;
  else
    flag = 0;
  // The same key and flags return early without undoing the run-length coding.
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

// Returns 1 when every colour fits, and 0 when the count is cut or the surface has no palette;
// which is ignored. In 8 bits, firstcolor 250 with 10 colours copies 6 and returns 0.
int Door_SetPalette(SDL_Surface* surface, int which, SDL_Color* colors, int firstcolor,
                    int ncolors) {
  (void)which;
  if (!surface || !surface->format->palette) return 0;
  SDL_Palette* palette = surface->format->palette;
  int gotall = 1;
  int palsize = 1 << surface->format->BitsPerPixel;
  if (ncolors > palsize - firstcolor) {
    ncolors = palsize - firstcolor;
    gotall = 0;
  }
  // The copy is skipped when colors already points into the palette at firstcolor.
  if (colors != palette->colors + firstcolor && ncolors > 0)
    std::memcpy(palette->colors + firstcolor, colors, size_t(ncolors) * sizeof(SDL_Color));
  // The version goes up on every call, and the screen is shown again in full, since any of its
  // pixels may now map to a new colour.
  ++surface->format_version;
  if (surface == screen) presentRect(0, 0, screen->w, screen->h);
  return gotall;
}

int Door_SetColors(SDL_Surface* surface, SDL_Color* colors, int firstcolor, int ncolors) {
  return Door_SetPalette(surface, SDL_LOGPAL | SDL_PHYSPAL, colors, firstcolor, ncolors);
}

SDL_bool Door_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect) {
  if (!surface) return SDL_FALSE;
  SDL_Rect full = {0, 0, Uint16(surface->w), Uint16(surface->h)};
  if (!rect) {
    surface->clip_rect = full;
    return SDL_TRUE;
  }
  // Otherwise the clip becomes the given rectangle cut to the surface, and intersect's result is
  // returned.
  return intersect(rect, &full, &surface->clip_rect);
}

SDL_Surface* Door_ConvertSurface(SDL_Surface* surface, SDL_PixelFormat* format, Uint32 flags) {
  // A destination palette whose entries are all black is refused.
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
  // The new surface's palette takes the destination's colours and count.
  if (format->palette && convert->format->palette) {
    std::memcpy(convert->format->palette->colors, format->palette->colors,
                size_t(format->palette->ncolors) * sizeof(SDL_Color));
    convert->format->palette->ncolors = format->palette->ncolors;
  }
  Uint32 surfaceFlags = surface->flags;
  Uint32 colorkey = 0;
  Uint8 alpha = 0;
  // A key the caller didn't ask for is dropped from the copy when the target format has alpha.
  // Otherwise the key, like the source's alpha below, is taken off the source for the blit and put
  // back afterward.
  if (surfaceFlags & SDL_SRCCOLORKEY) {
    if (!(flags & SDL_SRCCOLORKEY) && format->Amask) {
      surfaceFlags &= ~SDL_SRCCOLORKEY;
    } else {
      colorkey = surface->format->colorkey;
      Door_SetColorKey(surface, 0, 0);
    }
  }
  if (surfaceFlags & SDL_SRCALPHA) {
    alpha = surface->format->alpha;
    surface->flags &= ~SDL_SRCALPHA;
  }
  SDL_Rect bounds = {0, 0, Uint16(surface->w), Uint16(surface->h)};
  // The target's own SDL_SRCALPHA, set by Door_CreateRGBSurface from Amask, is off only for the
  // blit.
  const Uint32 convertAlpha = convert->flags & SDL_SRCALPHA;
  convert->flags &= ~SDL_SRCALPHA;
  int result = softBlit(surface, &bounds, convert, &bounds);
  convert->flags |= convertAlpha;
  Door_SetClipRect(convert, &surface->clip_rect);
  if (surfaceFlags & SDL_SRCCOLORKEY) {
    Uint32 cflags = surfaceFlags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK);
    Uint8 r, g, b;
    Door_GetRGB(colorkey, surface->format, &r, &g, &b);
    // The key goes through RGB into the target's format, and the source gets back its own flags
    // and key.
    Door_SetColorKey(convert, cflags | (flags & SDL_RLEACCELOK), Door_MapRGB(convert->format, r, g, b));
    Door_SetColorKey(surface, cflags, colorkey);
  }
  if (surfaceFlags & SDL_SRCALPHA) {
    surface->flags |= SDL_SRCALPHA;
    surface->format->alpha = alpha;
  }
  // The source is restored before the failure check, so it is left as it was either way.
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
  // Only the source's key, alpha and SDL_RLEACCELOK flags carry over to the screen-format copy.
  Uint32 flags = SDL_SWSURFACE | (surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK));
  return Door_ConvertSurface(surface, screen->format, flags);
}

}  // extern "C"
