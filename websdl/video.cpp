// The screen: the video mode, presenting it as the desktop's window shows it, and the window
// manager's caption and icon (SDL_video.c, SDL_wm.c).
#include <cstdio>
#include <cstring>
#include <vector>

#include "door.h"

namespace door {

SDL_Surface* screen = nullptr;

namespace {

std::vector<Uint32> screenRgba;  // the screen as shown: bytes red, green, blue, 255 (door2_present)
char captionTitle[256] = "", captionIcon[256] = "";

// The bytes red, green, blue and an opaque alpha, in memory's order.
Uint32 rgbaBytes(Uint32 r, Uint32 g, Uint32 b) {
  const Uint8 bytes[4] = {Uint8(r), Uint8(g), Uint8(b), 0xFF};
  Uint32 rgba;
  std::memcpy(&rgba, bytes, sizeof rgba);
  return rgba;
}

// A pixel as the desktop's window shows it.
Uint32 shownColour(Uint32 pixel, const SDL_PixelFormat* f) {
  if (f->palette) {
    const SDL_Color& c = f->palette->colors[pixel & 0xFF];
    return rgbaBytes(c.r, c.g, c.b);
  }
  Uint32 r = ((pixel & f->Rmask) >> f->Rshift) << f->Rloss;
  Uint32 g = ((pixel & f->Gmask) >> f->Gshift) << f->Gloss;
  Uint32 b = ((pixel & f->Bmask) >> f->Bshift) << f->Bloss;
  return rgbaBytes(r & 0xFF, g & 0xFF, b & 0xFF);
}

// Every 16-bit pixel of a packed format as shown, made again when the screen's format changes.
const Uint32* shownColours(const SDL_PixelFormat* f) {
  static std::vector<Uint32> table(65536);
  static SDL_PixelFormat madeFor = {};
  bool same = madeFor.Rmask == f->Rmask && madeFor.Gmask == f->Gmask && madeFor.Bmask == f->Bmask &&
              madeFor.BitsPerPixel == f->BitsPerPixel && !f->palette;
  if (!same || madeFor.BitsPerPixel == 0) {
    for (Uint32 pixel = 0; pixel < 65536; ++pixel) table[pixel] = shownColour(pixel, f);
    madeFor = *f;
    madeFor.palette = nullptr;
  }
  return table.data();
}

}  // namespace

void presentRect(int x, int y, int w, int h) {
  if (!screen || w <= 0 || h <= 0) return;
  SDL_Rect whole = {0, 0, Uint16(screen->w), Uint16(screen->h)};
  SDL_Rect want = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_Rect r;
  if (!intersect(&whole, &want, &r)) return;
  // What the desktop's window shows of the screen: SDL 1.2 hands it to X11 with each channel
  // shifted up, the low bits left zero (measured on the desktop: 5-6-5 (5, 10, 12) shows as
  // (40, 40, 96)). 16-bit screens go through a table of all 65536 pixels.
  const SDL_PixelFormat* f = screen->format;
  for (int row = r.y; row < r.y + r.h; ++row) {
    const Uint8* s = static_cast<const Uint8*>(pixelMemory(screen)) + row * screen->pitch +
                     r.x * f->BytesPerPixel;
    Uint32* d = screenRgba.data() + size_t(row) * screen->w + r.x;
    if (f->BytesPerPixel == 2) {
      const Uint32* table = shownColours(f);
      const Uint16* pixels = reinterpret_cast<const Uint16*>(s);
      for (int col = 0; col < r.w; ++col) d[col] = table[pixels[col]];
      continue;
    }
    for (int col = 0; col < r.w; ++col, s += f->BytesPerPixel) d[col] = shownColour(readPixel(s, f->BytesPerPixel), f);
  }
  door2_present(screenRgba.data(), screen->w, screen->h, r.x, r.y, r.w, r.h);
}

void dropScreen() {
  if (screen) {
    screen->refcount = 1;
    SDL_Surface* old = screen;
    screen = nullptr;
    Door_FreeSurface(old);
  }
  screenRgba.clear();
}

}  // namespace door

using namespace door;

extern "C" {

// --- Video ----------------------------------------------------------------------
SDL_Surface* Door_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  if (!videoUp && Door_InitSubSystem(SDL_INIT_VIDEO) < 0) return nullptr;
  if (bpp == 0) bpp = 16;
  if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) {
    Door_SetError("Invalid bits per pixel (range is {8...32})");
    return nullptr;
  }
  if (door2_open_window(width, height, captionTitle, (flags & SDL_RESIZABLE) != 0) < 0)
    return nullptr;
  dropScreen();
  SDL_Surface* surface = Door_CreateRGBSurface(SDL_SWSURFACE, width, height, bpp, 0, 0, 0, 0);
  if (!surface) return nullptr;
  surface->flags |= flags & (SDL_FULLSCREEN | SDL_RESIZABLE | SDL_NOFRAME |
                             (bpp == 8 ? SDL_HWPALETTE : 0));
  screen = surface;
  screenRgba.assign(size_t(width) * height, rgbaBytes(0, 0, 0));
  mouseX = width / 2;
  mouseY = height / 2;
  return screen;
}

SDL_Surface* Door_GetVideoSurface(void) { return screen; }

void Door_UpdateRect(SDL_Surface* target, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  if (!target || target != screen) return;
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
  std::vector<Uint32> argb(size_t(icon->w) * icon->h);
  const int bytes = icon->format->BytesPerPixel;
  for (int y = 0; y < icon->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(pixelMemory(icon)) + y * icon->pitch;
    for (int x = 0; x < icon->w; ++x) {
      Uint32 pixel = readPixel(row + x * bytes, bytes);
      Uint8 r, g, b;
      Door_GetRGB(pixel, icon->format, &r, &g, &b);
      bool opaque = true;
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

}  // extern "C"
