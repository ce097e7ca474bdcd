/* The part of the SDL 1.2 interface the game is written against, for builds
 * that run on SDL 2 through the door (websdl/door.h). Types, constants and
 * structure layouts are those of SDL 1.2, so the game's sources compile
 * unchanged; the functions are renamed to Door_* below so they never collide
 * with SDL 2's functions of the same name in the final link. */
#ifndef DOOR_SDL_H
#define DOOR_SDL_H

#include <stddef.h>
#include <stdint.h>

#include "SDL_keysym.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- Basic types -------------------------------------------------------- */
typedef uint8_t Uint8;
typedef int8_t Sint8;
typedef uint16_t Uint16;
typedef int16_t Sint16;
typedef uint32_t Uint32;
typedef int32_t Sint32;
typedef uint64_t Uint64;
typedef int64_t Sint64;
/* Shown door code returns this type, for example the blit code's rectangle intersection, which
   gives SDL_TRUE only when the result has both a width and a height. */
typedef enum { SDL_FALSE = 0, SDL_TRUE = 1 } SDL_bool;

#define SDL_LIL_ENDIAN 1234
#define SDL_BIG_ENDIAN 4321
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
/* The order comes from the compiler's __BYTE_ORDER__; a compiler that does not define it gets
   little endian, so SDL_mixer.h's AUDIO_S16SYS becomes AUDIO_S16LSB, 0x8010. */
#define SDL_BYTEORDER SDL_BIG_ENDIAN
#else
#define SDL_BYTEORDER SDL_LIL_ENDIAN
#endif

/* --- Initialisation ----------------------------------------------------- */
#define SDL_INIT_TIMER 0x00000001
#define SDL_INIT_AUDIO 0x00000010
#define SDL_INIT_VIDEO 0x00000020
#define SDL_INIT_CDROM 0x00000100
#define SDL_INIT_JOYSTICK 0x00000200
#define SDL_INIT_NOPARACHUTE 0x00100000
#define SDL_INIT_EVENTTHREAD 0x01000000
/* Covers the subsystem bits in the low 16 bits, timer through joystick, but not NOPARACHUTE or
   EVENTTHREAD, which lie above 0xFFFF. */
#define SDL_INIT_EVERYTHING 0x0000FFFF

/* --- Files and memory as streams ----------------------------------------- */
#define RW_SEEK_SET 0
#define RW_SEEK_CUR 1
#define RW_SEEK_END 2

/* A stream whose behaviour lives in the four function pointers; the macros below call them with
   the stream itself as context, and which member of `hidden` holds its state depends on the
   function that made the stream. */
typedef struct SDL_RWops {
  int (*seek)(struct SDL_RWops* context, int offset, int whence);
  int (*read)(struct SDL_RWops* context, void* ptr, int size, int maxnum);
  int (*write)(struct SDL_RWops* context, const void* ptr, int size, int num);
  int (*close)(struct SDL_RWops* context);
  Uint32 type;
  union {
    struct {
      int autoclose;
      void* fp; /* FILE* */
    } stdio;
    struct {
      Uint8* base;
      Uint8* here;
      Uint8* stop;
    } mem;
    struct {
      void* data1;
    } unknown;
  } hidden;
} SDL_RWops;

#define SDL_RWseek(ctx, offset, whence) (ctx)->seek(ctx, offset, whence)
/* Seeking zero bytes from the current position returns that position without moving it. */
#define SDL_RWtell(ctx) (ctx)->seek(ctx, 0, RW_SEEK_CUR)
/* Reads up to n objects of `size` bytes each; the count of whole objects read comes back. */
#define SDL_RWread(ctx, ptr, size, n) (ctx)->read(ctx, ptr, size, n)
#define SDL_RWwrite(ctx, ptr, size, n) (ctx)->write(ctx, ptr, size, n)
#define SDL_RWclose(ctx) (ctx)->close(ctx)

/* --- Pixels and surfaces ------------------------------------------------- */
typedef struct SDL_Rect {
  Sint16 x, y;
  Uint16 w, h;
} SDL_Rect;

/* The blit code compares palettes with memcmp over whole SDL_Color entries, so two colours match
   only if the unused byte matches as well. */
typedef struct SDL_Color {
  Uint8 r, g, b, unused;
} SDL_Color;
#define SDL_Colour SDL_Color

typedef struct SDL_Palette {
  int ncolors;
  SDL_Color* colors;
} SDL_Palette;

/* A format with a palette is an indexed one and the masks, shifts and losses then go unused;
   softBlit chooses its path by whether the source and target have palettes. */
typedef struct SDL_PixelFormat {
  SDL_Palette* palette;
  Uint8 BitsPerPixel;
  Uint8 BytesPerPixel;
  /* The loss is the number of low bits a channel drops from eight: for 5-6-5, red and blue lose 3
     and green loses 2. */
  Uint8 Rloss, Gloss, Bloss, Aloss;
  Uint8 Rshift, Gshift, Bshift, Ashift;
  Uint32 Rmask, Gmask, Bmask, Amask;
  /* For a packed source softBlit compares pixels with the key after masking off the alpha bits;
     for a paletted source the key is the palette index itself. */
  Uint32 colorkey;
  Uint8 alpha;
} SDL_PixelFormat;

typedef struct SDL_Surface {
  Uint32 flags;
  SDL_PixelFormat* format;
  int w, h;
  /* Row y starts at y * pitch bytes, and a row may be longer than w * BytesPerPixel. */
  Uint16 pitch;
  void* pixels;
  int offset;
  struct private_hwdata* hwdata;
  /* Blits and fills never write outside this rectangle; Door_FillRect with a null rectangle fills
     all of it. */
  SDL_Rect clip_rect;
  Uint32 unused1;
  /* Door_UpperBlit refuses with -1 while either surface has this set. */
  Uint32 locked;
  /* In the door this holds the colour-keyed picture's runs; a blit or fill onto the surface drops
     them, and the next run-length blit from it builds them again. */
  struct SDL_BlitMap* map;
  unsigned int format_version;
  int refcount;
} SDL_Surface;

#define SDL_SWSURFACE 0x00000000
#define SDL_HWSURFACE 0x00000001
#define SDL_ASYNCBLIT 0x00000004
#define SDL_ANYFORMAT 0x10000000
#define SDL_HWPALETTE 0x20000000
#define SDL_DOUBLEBUF 0x40000000
#define SDL_FULLSCREEN 0x80000000
#define SDL_OPENGL 0x00000002
#define SDL_OPENGLBLIT 0x0000000A
#define SDL_RESIZABLE 0x00000010
#define SDL_NOFRAME 0x00000020
#define SDL_HWACCEL 0x00000100
#define SDL_SRCCOLORKEY 0x00001000
#define SDL_RLEACCELOK 0x00002000
/* softBlit sets this through runLengthOn only when RLEACCELOK is set, the picture is keyed and the
   target has the same format; otherwise it clears it again. */
#define SDL_RLEACCEL 0x00004000
#define SDL_SRCALPHA 0x00010000
#define SDL_PREALLOC 0x01000000

#define SDL_ALPHA_OPAQUE 255
#define SDL_ALPHA_TRANSPARENT 0

#define SDL_LOGPAL 0x01
#define SDL_PHYSPAL 0x02

/* Example: a software surface with a zero offset and only SDL_SRCCOLORKEY set needs no lock, but
   after its first keyed blit sets SDL_RLEACCEL it does. */
#define SDL_MUSTLOCK(surface) \
  ((surface)->offset || (((surface)->flags & (SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_RLEACCEL)) != 0))

/* --- Cursor ---------------------------------------------------------------- */
typedef struct SDL_Cursor {
  SDL_Rect area;
  Sint16 hot_x, hot_y;
  Uint8* data;
  Uint8* mask;
  Uint8* save[2];
  struct WMcursor* wm_cursor;
} SDL_Cursor;

/* Passing SDL_QUERY to a state function reports the current state without changing it. */
#define SDL_QUERY -1
#define SDL_IGNORE 0
#define SDL_DISABLE 0
#define SDL_ENABLE 1

/* --- Events ---------------------------------------------------------------- */
typedef enum {
  SDL_NOEVENT = 0,
  SDL_ACTIVEEVENT,
  SDL_KEYDOWN,
  SDL_KEYUP,
  SDL_MOUSEMOTION,
  SDL_MOUSEBUTTONDOWN,
  SDL_MOUSEBUTTONUP,
  SDL_JOYAXISMOTION,
  SDL_JOYBALLMOTION,
  SDL_JOYHATMOTION,
  SDL_JOYBUTTONDOWN,
  SDL_JOYBUTTONUP,
  SDL_QUIT,
  SDL_SYSWMEVENT,
  SDL_EVENT_RESERVEDA,
  SDL_EVENT_RESERVEDB,
  SDL_VIDEORESIZE,
  SDL_VIDEOEXPOSE,
  SDL_EVENT_RESERVED2,
  SDL_EVENT_RESERVED3,
  SDL_EVENT_RESERVED4,
  SDL_EVENT_RESERVED5,
  SDL_EVENT_RESERVED6,
  SDL_EVENT_RESERVED7,
  /* Types 24 to 31 are left for the program's own events; with SDL_NUMEVENTS at 32, every type
     fits one bit of a 32-bit mask. */
  SDL_USEREVENT = 24,
  SDL_NUMEVENTS = 32
} SDL_EventType;

/* Turns an event type into its mask bit, e.g. SDL_KEYDOWN, 2, becomes 4. */
#define SDL_EVENTMASK(X) (1 << (X))

#define SDL_APPMOUSEFOCUS 0x01
#define SDL_APPINPUTFOCUS 0x02
#define SDL_APPACTIVE 0x04

#define SDL_RELEASED 0
#define SDL_PRESSED 1

/* Turns a button number into its bit in a mouse state, so left, 1, is bit 1 and right, 3, is bit
   4; the wheel arrives as buttons 4 and 5. */
#define SDL_BUTTON(X) (1 << ((X)-1))
#define SDL_BUTTON_LEFT 1
#define SDL_BUTTON_MIDDLE 2
#define SDL_BUTTON_RIGHT 3
#define SDL_BUTTON_WHEELUP 4
#define SDL_BUTTON_WHEELDOWN 5
#define SDL_BUTTON_LMASK SDL_BUTTON(SDL_BUTTON_LEFT)
#define SDL_BUTTON_MMASK SDL_BUTTON(SDL_BUTTON_MIDDLE)
#define SDL_BUTTON_RMASK SDL_BUTTON(SDL_BUTTON_RIGHT)

/* Milliseconds before the first repeat and between repeats, the values SDL_EnableKeyRepeat takes. */
#define SDL_DEFAULT_REPEAT_DELAY 500
#define SDL_DEFAULT_REPEAT_INTERVAL 30

typedef struct SDL_keysym {
  Uint8 scancode;
  SDLKey sym;
  SDLMod mod;
  /* SDL 1.2 fills this only while SDL_EnableUNICODE is on. */
  Uint16 unicode;
} SDL_keysym;

typedef struct SDL_ActiveEvent {
  Uint8 type;
  Uint8 gain;
  Uint8 state;
} SDL_ActiveEvent;

typedef struct SDL_KeyboardEvent {
  Uint8 type;
  Uint8 which;
  Uint8 state;
  SDL_keysym keysym;
} SDL_KeyboardEvent;

typedef struct SDL_MouseMotionEvent {
  Uint8 type;
  Uint8 which;
  Uint8 state;
  /* x and y are the unsigned pointer position; xrel and yrel are the signed movement since the
     last motion event. */
  Uint16 x, y;
  Sint16 xrel;
  Sint16 yrel;
} SDL_MouseMotionEvent;

typedef struct SDL_MouseButtonEvent {
  Uint8 type;
  Uint8 which;
  Uint8 button;
  Uint8 state;
  Uint16 x, y;
} SDL_MouseButtonEvent;

typedef struct SDL_ResizeEvent {
  Uint8 type;
  int w;
  int h;
} SDL_ResizeEvent;

typedef struct SDL_ExposeEvent {
  Uint8 type;
} SDL_ExposeEvent;

typedef struct SDL_QuitEvent {
  Uint8 type;
} SDL_QuitEvent;

typedef struct SDL_UserEvent {
  Uint8 type;
  int code;
  void* data1;
  void* data2;
} SDL_UserEvent;

/* Every member begins with a Uint8 type, so reading `type` first tells which member is valid. */
typedef union SDL_Event {
  Uint8 type;
  SDL_ActiveEvent active;
  SDL_KeyboardEvent key;
  SDL_MouseMotionEvent motion;
  SDL_MouseButtonEvent button;
  SDL_ResizeEvent resize;
  SDL_ExposeEvent expose;
  SDL_QuitEvent quit;
  SDL_UserEvent user;
} SDL_Event;

/* --- Functions ------------------------------------------------------------- */
#define SDL_Init Door_Init
#define SDL_InitSubSystem Door_InitSubSystem
#define SDL_QuitSubSystem Door_QuitSubSystem
#define SDL_WasInit Door_WasInit
#define SDL_Quit Door_Quit
#define SDL_GetError Door_GetError
#define SDL_SetError Door_SetError
#define SDL_ClearError Door_ClearError
#define SDL_GetTicks Door_GetTicks
#define SDL_Delay Door_Delay
#define SDL_RWFromFile Door_RWFromFile
#define SDL_RWFromMem Door_RWFromMem
#define SDL_RWFromConstMem Door_RWFromConstMem
#define SDL_SetVideoMode Door_SetVideoMode
#define SDL_GetVideoSurface Door_GetVideoSurface
#define SDL_Flip Door_Flip
#define SDL_UpdateRect Door_UpdateRect
#define SDL_UpdateRects Door_UpdateRects
#define SDL_CreateRGBSurface Door_CreateRGBSurface
#define SDL_FreeSurface Door_FreeSurface
#define SDL_LockSurface Door_LockSurface
#define SDL_UnlockSurface Door_UnlockSurface
#define SDL_SetColorKey Door_SetColorKey
#define SDL_SetColors Door_SetColors
#define SDL_SetPalette Door_SetPalette
#define SDL_MapRGB Door_MapRGB
#define SDL_GetRGB Door_GetRGB
#define SDL_ConvertSurface Door_ConvertSurface
#define SDL_DisplayFormat Door_DisplayFormat
#define SDL_UpperBlit Door_UpperBlit
#define SDL_FillRect Door_FillRect
#define SDL_SetClipRect Door_SetClipRect
#define SDL_LoadBMP_RW Door_LoadBMP_RW
#define SDL_SaveBMP_RW Door_SaveBMP_RW
#define SDL_ShowCursor Door_ShowCursor
#define SDL_CreateCursor Door_CreateCursor
#define SDL_SetCursor Door_SetCursor
#define SDL_FreeCursor Door_FreeCursor
#define SDL_GetCursor Door_GetCursor
#define SDL_WarpMouse Door_WarpMouse
#define SDL_PumpEvents Door_PumpEvents
#define SDL_PollEvent Door_PollEvent
#define SDL_WaitEvent Door_WaitEvent
#define SDL_PushEvent Door_PushEvent
#define SDL_EventState Door_EventState
#define SDL_GetKeyState Door_GetKeyState
#define SDL_GetModState Door_GetModState
#define SDL_EnableUNICODE Door_EnableUNICODE
#define SDL_EnableKeyRepeat Door_EnableKeyRepeat
#define SDL_GetKeyRepeat Door_GetKeyRepeat
#define SDL_WM_SetCaption Door_WM_SetCaption
#define SDL_WM_GetCaption Door_WM_GetCaption
#define SDL_WM_SetIcon Door_WM_SetIcon
#define SDL_WM_IconifyWindow Door_WM_IconifyWindow

int SDL_Init(Uint32 flags);
int SDL_InitSubSystem(Uint32 flags);
void SDL_QuitSubSystem(Uint32 flags);
Uint32 SDL_WasInit(Uint32 flags);
void SDL_Quit(void);

char* SDL_GetError(void);
void SDL_SetError(const char* fmt, ...);
void SDL_ClearError(void);

Uint32 SDL_GetTicks(void);
void SDL_Delay(Uint32 ms);

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode);
SDL_RWops* SDL_RWFromMem(void* mem, int size);
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size);

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
SDL_Surface* SDL_GetVideoSurface(void);
int SDL_Flip(SDL_Surface* screen);
void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
void SDL_UpdateRects(SDL_Surface* screen, int numrects, SDL_Rect* rects);

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask,
                                  Uint32 Gmask, Uint32 Bmask, Uint32 Amask);
/* SDL 1.2's older name, kept as an alias. */
#define SDL_AllocSurface SDL_CreateRGBSurface
void SDL_FreeSurface(SDL_Surface* surface);
int SDL_LockSurface(SDL_Surface* surface);
void SDL_UnlockSurface(SDL_Surface* surface);
int SDL_SetColorKey(SDL_Surface* surface, Uint32 flag, Uint32 key);
int SDL_SetColors(SDL_Surface* surface, SDL_Color* colors, int firstcolor, int ncolors);
int SDL_SetPalette(SDL_Surface* surface, int flags, SDL_Color* colors, int firstcolor,
                   int ncolors);
Uint32 SDL_MapRGB(const SDL_PixelFormat* const format, const Uint8 r, const Uint8 g,
                  const Uint8 b);
void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* const format, Uint8* r, Uint8* g, Uint8* b);
SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* fmt, Uint32 flags);
SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface);
int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
/* Door_UpperBlit clips the source rectangle to the picture, then the destination to the target's
   clip_rect. Example: a 10 x 10 picture at x = -3 with a clip starting at 0 copies from source x 3
   to x 0 with width 7, and the caller's rectangle is left at x 0, w 7. A null destination
   rectangle means 0, 0; a null or locked surface gives -1. */
#define SDL_BlitSurface SDL_UpperBlit
/* Door_FillRect clips the caller's rectangle in place and returns -1 for formats under 8 bits per
   pixel. */
int SDL_FillRect(SDL_Surface* dst, SDL_Rect* dstrect, Uint32 color);
SDL_bool SDL_SetClipRect(SDL_Surface* surface, const SDL_Rect* rect);

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* src, int freesrc);
/* freesrc is 1, so the stream opened here is closed once loading is done. */
#define SDL_LoadBMP(file) SDL_LoadBMP_RW(SDL_RWFromFile(file, "rb"), 1)
int SDL_SaveBMP_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst);
#define SDL_SaveBMP(surface, file) SDL_SaveBMP_RW(surface, SDL_RWFromFile(file, "wb"), 1)

int SDL_ShowCursor(int toggle);
SDL_Cursor* SDL_CreateCursor(Uint8* data, Uint8* mask, int w, int h, int hot_x, int hot_y);
void SDL_SetCursor(SDL_Cursor* cursor);
void SDL_FreeCursor(SDL_Cursor* cursor);
SDL_Cursor* SDL_GetCursor(void);
void SDL_WarpMouse(Uint16 x, Uint16 y);

void SDL_PumpEvents(void);
int SDL_PollEvent(SDL_Event* event);
int SDL_WaitEvent(SDL_Event* event);
int SDL_PushEvent(SDL_Event* event);
Uint8 SDL_EventState(Uint8 type, int state);
Uint8* SDL_GetKeyState(int* numkeys);
SDLMod SDL_GetModState(void);
int SDL_EnableUNICODE(int enable);
int SDL_EnableKeyRepeat(int delay, int interval);
void SDL_GetKeyRepeat(int* delay, int* interval);

void SDL_WM_SetCaption(const char* title, const char* icon);
void SDL_WM_GetCaption(char** title, char** icon);
void SDL_WM_SetIcon(SDL_Surface* icon, Uint8* mask);
int SDL_WM_IconifyWindow(void);

#ifdef __cplusplus
}
#endif

#endif
