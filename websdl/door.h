// The SDL 1.2 half of the door: the game's SDL 1.2 calls, done the way SDL 1.2 does them.
// Surfaces, pixel formats, blits, fills, conversions and BMP files are computed with SDL 1.2's
// own rules, so every frame comes out bit for bit as on the desktop; SDL 2 (through
// door_sdl2.h) only shows the finished screen and delivers input, time and sound.
//
// Each part stands in a file of its own, named as SDL 1.2 names its sources: init.cpp (start,
// errors, clock), pixels.cpp, surface.cpp, blit.cpp, bmp.cpp, rwops.cpp, video.cpp (the screen and
// the window manager), events.cpp, keyboard.cpp, mouse.cpp, mixer.cpp (the sound's bridge),
// testhooks.cpp. This header is what the parts share among themselves; the game sees only SDL/.
#pragma once
#include <SDL/SDL.h>

#include <cstring>
#include <deque>

#include "door_sdl2.h"

namespace door {

// --- Pixel formats (pixels.cpp) -------------------------------------------------------------
void maskShiftLoss(Uint32 mask, Uint8* shift, Uint8* loss);
SDL_PixelFormat* allocFormat(int bpp, Uint32 Rmask, Uint32 Gmask, Uint32 Bmask, Uint32 Amask);
void freeFormat(SDL_PixelFormat* format);
// The palette's entry nearest to the colour.
Uint8 findColor(const SDL_Palette* palette, Uint8 r, Uint8 g, Uint8 b);

// Blits take a pixel apart by shifting each channel back up, without
// filling the low bits (SDL 1.2's RGB_FROM_PIXEL).
inline void channelsOf(Uint32 pixel, const SDL_PixelFormat* f, unsigned* r, unsigned* g,
                       unsigned* b, unsigned* a) {
  *r = ((pixel & f->Rmask) >> f->Rshift) << f->Rloss;
  *g = ((pixel & f->Gmask) >> f->Gshift) << f->Gloss;
  *b = ((pixel & f->Bmask) >> f->Bshift) << f->Bloss;
  *a = ((pixel & f->Amask) >> f->Ashift) << f->Aloss;
}

inline Uint32 pixelOf(const SDL_PixelFormat* f, unsigned r, unsigned g, unsigned b, unsigned a) {
  return ((r >> f->Rloss) << f->Rshift) | ((g >> f->Gloss) << f->Gshift) |
         ((b >> f->Bloss) << f->Bshift) | ((a >> f->Aloss) << f->Ashift);
}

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

// --- Surfaces (surface.cpp) -----------------------------------------------------------------
Uint16 pitchFor(int w, const SDL_PixelFormat* format);
// A surface's pixels, also while run-length coding hides them from the game.
void* pixelMemory(SDL_Surface* s);
void park(SDL_Surface* s);
void unpark(SDL_Surface* s);
void runLengthOn(SDL_Surface* s);
void runLengthOff(SDL_Surface* s);

// --- Blits (blit.cpp) -----------------------------------------------------------------------
// Copies w x h pixels; src and dst rectangles are already clipped.
int softBlit(SDL_Surface* src, const SDL_Rect* sr, SDL_Surface* dst, const SDL_Rect* dr);
SDL_bool intersect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* out);
// Drops the runs a run-length coded picture was blitted by, once its pixels or key may change.
void forgetRuns(SDL_Surface* s);

// --- The screen (video.cpp) -----------------------------------------------------------------
extern SDL_Surface* screen;
// Shows a rectangle of the screen in the window.
void presentRect(int x, int y, int w, int h);
void dropScreen();

// --- Streams (rwops.cpp) --------------------------------------------------------------------
Uint16 readLE16(SDL_RWops* src);
Uint32 readLE32(SDL_RWops* src);
void writeLE16(SDL_RWops* dst, Uint16 v);
void writeLE32(SDL_RWops* dst, Uint32 v);

// --- Start (init.cpp) -----------------------------------------------------------------------
extern bool videoUp;

// --- Events (events.cpp) --------------------------------------------------------------------
extern const int maxQueued;
extern std::deque<SDL_Event> queue;
extern Uint8 processEvents[SDL_NUMEVENTS];  // SDL_ENABLE where the type is delivered (SDL_EventState)
// Puts an event into the queue unless its type is ignored or the queue is full.
bool post(const SDL_Event& event);
// Empties the queue and forgets held keys, buttons and the pointer's place.
void resetInput();

// --- The keyboard (keyboard.cpp) ------------------------------------------------------------
void resetKeyboard();
void checkKeyRepeat();
void translateKey(const DoorInput& in, bool down);
void typeText(const char* text);

// --- The pointer (mouse.cpp) ----------------------------------------------------------------
extern int mouseX, mouseY;
extern SDL_Cursor* currentCursor;
void resetMouse();
void privateMotion(int x, int y);
void privateButton(Uint8 state, int button, int x, int y);

}  // namespace door
