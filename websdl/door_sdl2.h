// What the SDL 1.2 side of the door (door.h and its parts) asks of SDL 2
// (sdl2side.cpp). Only plain C types cross here, so neither side ever sees
// the other's headers: SDL 1.2 and SDL 2 use the same names for different
// types.
#ifndef DOOR_SDL2_H
#define DOOR_SDL2_H

#include <stdint.h>

extern "C" {

// One SDL 2 input event, reduced to what the game's SDL 1.2 events carry.
enum DoorInputKind {
  DOOR_IN_NONE,
  DOOR_IN_KEYDOWN,
  DOOR_IN_KEYUP,
  DOOR_IN_TEXT,  // typed text that no key press of the same pump claimed
  DOOR_IN_MOTION,
  DOOR_IN_BUTTONDOWN,
  DOOR_IN_BUTTONUP,
  DOOR_IN_WHEEL,
  DOOR_IN_QUIT,
  DOOR_IN_INPUTFOCUS,  // state: 1 gained, 0 lost
  DOOR_IN_MOUSEFOCUS,
  DOOR_IN_ACTIVE,  // window restored (1) or minimised (0)
  DOOR_IN_RESIZED,
  DOOR_IN_EXPOSED,
};

struct DoorInput {
  int kind;
  int sym12;      // key events: the SDL 1.2 key symbol
  int keycode2;   // key events: SDL 2's key code, for layout fix-ups
  int scancode;   // key events: SDL 2's scancode
  int mod;        // key events: modifier bits (SDL 1.2 and SDL 2 agree)
  int repeat;     // key events: SDL 2's own auto-repeat
  char text[32];  // keydown: the text the press typed (UTF-8); text events
  int x, y, xrel, yrel;
  int button;  // buttons: 1 left, 2 middle, 3 right; wheel: y steps
  int state;   // motion: button mask; focus/active: gained
  int w, h;    // resized
};

int door2_init(uint32_t flags);
void door2_quit_subsystem(uint32_t flags);
void door2_quit(void);
const char* door2_get_error(void);
void door2_set_error(const char* message);
uint32_t door2_ticks(void);
void door2_delay(uint32_t ms);

// Opens (or resizes) the window; returns 0 on success.
int door2_open_window(int w, int h, const char* title, int resizable);
// Shows the rectangle (x, y, rw, rh) of a w x h picture in the window. The
// picture's pixels are the bytes red, green, blue, 255 each, as a browser's
// ImageData holds them, so the page's canvas takes them as they are.
int door2_present(const uint32_t* rgba, int w, int h, int x, int y, int rw, int rh);
void door2_set_caption(const char* title);
void door2_set_icon(const uint32_t* argb, int w, int h);

// Pumps SDL 2 and hands out its next input event; 0 when none is left.
int door2_next_input(DoorInput* out);

int door2_show_cursor(int toggle);
void* door2_create_cursor(const uint8_t* data, const uint8_t* mask, int w, int h, int hot_x,
                          int hot_y);
void door2_set_cursor(void* cursor);
void door2_free_cursor(void* cursor);
void door2_warp_mouse(int x, int y);

// Mixer: loads a WAV through an SDL 2 stream that reads from the game's
// SDL 1.2 stream via the callbacks; returns SDL2_mixer's Mix_Chunk, whose
// layout is SDL_mixer 1.2's.
typedef int (*DoorReadFn)(void* stream, void* ptr, int size, int maxnum);
typedef int (*DoorSeekFn)(void* stream, int offset, int whence);
typedef int (*DoorCloseFn)(void* stream);
void* door2_load_wav(void* stream, DoorReadFn read, DoorSeekFn seek, DoorCloseFn close,
                     int freesrc);

// Test hooks: put SDL 2 events into its queue as the browser would.
int door2_push_key(const char* keyName, int down, int mod);
int door2_push_text(const char* utf8);
// button 0: the pointer moved to (x, y); else that button went down or up.
int door2_push_mouse(int x, int y, int button, int down);
}

#endif
