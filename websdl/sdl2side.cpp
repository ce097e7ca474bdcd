// The SDL 2 half of the door: window, input, cursor, timing and the mixer's
// stream bridge. Everything here speaks SDL 2; the SDL 1.2 half (door.h) turns it into
// what the game's SDL 1.2 code expects.
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "door_sdl2.h"

// The game's key symbols, read here only to name the targets of the key
// table; they live in their own namespace beside SDL 2's key codes.
namespace v12 {
#include "SDL/SDL_keysym.h"
}

namespace {

SDL_Window* window = nullptr;
std::vector<Uint32> pendingIcon;
int pendingIconW = 0, pendingIconH = 0;
char caption[256] = "";

struct KeyPair {
  SDL_Keycode from;
  v12::SDLKey to;
};

// Keys outside the character range. Characters below 256 keep their
// number: SDL 1.2 numbers them by their Latin-1 code as SDL 2 does.
const KeyPair keyTable[] = {
    {SDLK_CAPSLOCK, v12::SDLK_CAPSLOCK},   {SDLK_F1, v12::SDLK_F1},
    {SDLK_F2, v12::SDLK_F2},               {SDLK_F3, v12::SDLK_F3},
    {SDLK_F4, v12::SDLK_F4},               {SDLK_F5, v12::SDLK_F5},
    {SDLK_F6, v12::SDLK_F6},               {SDLK_F7, v12::SDLK_F7},
    {SDLK_F8, v12::SDLK_F8},               {SDLK_F9, v12::SDLK_F9},
    {SDLK_F10, v12::SDLK_F10},             {SDLK_F11, v12::SDLK_F11},
    {SDLK_F12, v12::SDLK_F12},             {SDLK_F13, v12::SDLK_F13},
    {SDLK_F14, v12::SDLK_F14},             {SDLK_F15, v12::SDLK_F15},
    {SDLK_PRINTSCREEN, v12::SDLK_PRINT},   {SDLK_SCROLLLOCK, v12::SDLK_SCROLLOCK},
    {SDLK_PAUSE, v12::SDLK_PAUSE},         {SDLK_INSERT, v12::SDLK_INSERT},
    {SDLK_HOME, v12::SDLK_HOME},           {SDLK_PAGEUP, v12::SDLK_PAGEUP},
    {SDLK_END, v12::SDLK_END},             {SDLK_PAGEDOWN, v12::SDLK_PAGEDOWN},
    {SDLK_RIGHT, v12::SDLK_RIGHT},         {SDLK_LEFT, v12::SDLK_LEFT},
    {SDLK_DOWN, v12::SDLK_DOWN},           {SDLK_UP, v12::SDLK_UP},
    {SDLK_NUMLOCKCLEAR, v12::SDLK_NUMLOCK}, {SDLK_KP_DIVIDE, v12::SDLK_KP_DIVIDE},
    {SDLK_KP_MULTIPLY, v12::SDLK_KP_MULTIPLY}, {SDLK_KP_MINUS, v12::SDLK_KP_MINUS},
    {SDLK_KP_PLUS, v12::SDLK_KP_PLUS},     {SDLK_KP_ENTER, v12::SDLK_KP_ENTER},
    {SDLK_KP_1, v12::SDLK_KP1},            {SDLK_KP_2, v12::SDLK_KP2},
    {SDLK_KP_3, v12::SDLK_KP3},            {SDLK_KP_4, v12::SDLK_KP4},
    {SDLK_KP_5, v12::SDLK_KP5},            {SDLK_KP_6, v12::SDLK_KP6},
    {SDLK_KP_7, v12::SDLK_KP7},            {SDLK_KP_8, v12::SDLK_KP8},
    {SDLK_KP_9, v12::SDLK_KP9},            {SDLK_KP_0, v12::SDLK_KP0},
    {SDLK_KP_PERIOD, v12::SDLK_KP_PERIOD}, {SDLK_KP_EQUALS, v12::SDLK_KP_EQUALS},
    {SDLK_APPLICATION, v12::SDLK_MENU},    {SDLK_MENU, v12::SDLK_MENU},
    {SDLK_POWER, v12::SDLK_POWER},         {SDLK_HELP, v12::SDLK_HELP},
    {SDLK_UNDO, v12::SDLK_UNDO},           {SDLK_SYSREQ, v12::SDLK_SYSREQ},
    {SDLK_CLEAR, v12::SDLK_CLEAR},         {SDLK_MODE, v12::SDLK_MODE},
    {SDLK_LCTRL, v12::SDLK_LCTRL},         {SDLK_LSHIFT, v12::SDLK_LSHIFT},
    {SDLK_LALT, v12::SDLK_LALT},           {SDLK_LGUI, v12::SDLK_LSUPER},
    {SDLK_RCTRL, v12::SDLK_RCTRL},         {SDLK_RSHIFT, v12::SDLK_RSHIFT},
    {SDLK_RALT, v12::SDLK_RALT},           {SDLK_RGUI, v12::SDLK_RSUPER},
};

// SDL 1.2's symbol for an SDL 2 key code, SDLK_UNKNOWN (0) where it has none.
int keyTo12(int keycode2) {
  if (keycode2 >= 0 && keycode2 < 256) return keycode2;
  for (const KeyPair& pair : keyTable)
    if (pair.from == keycode2) return pair.to;
  return v12::SDLK_UNKNOWN;
}

void fillKey(DoorInput* out, const SDL_KeyboardEvent& key) {
  out->keycode2 = key.keysym.sym;
  out->sym12 = keyTo12(key.keysym.sym);
  out->scancode = key.keysym.scancode;
  out->mod = key.keysym.mod & 0x7FFF;  // SDL 2's scroll lock bit has no SDL 1.2 meaning
  out->repeat = key.repeat;
}

}  // namespace

extern "C" {

int door2_init(uint32_t flags) { return SDL_Init(flags); }
void door2_quit_subsystem(uint32_t flags) { SDL_QuitSubSystem(flags); }

void door2_quit(void) {
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  SDL_Quit();
}

const char* door2_get_error(void) { return SDL_GetError(); }
void door2_set_error(const char* message) { SDL_SetError("%s", message); }
// The page counts the time it was hidden (page.js, Module.hiddenTime): the game's clock leaves
// it out, so a tab in the background stops the working day instead of running it away. Under
// node there is no page and nothing to leave out.
EM_JS(double, pageHiddenMilliseconds, (), {
  return Module.hiddenTime ? Module.hiddenTime() : 0;
});

// The two clocks are rounded apart, so a reading is held back rather than ever running backwards
// (a millisecond back would be four billion forward in the game's unsigned differences).
// Time hidden before the first reading (a page opened in the background) is not the game's.
uint32_t door2_ticks(void) {
  static uint32_t lastReading = 0;
  static const double hiddenBefore = pageHiddenMilliseconds();
  uint32_t reading = SDL_GetTicks() - static_cast<uint32_t>(pageHiddenMilliseconds() - hiddenBefore);
  if (static_cast<int32_t>(reading - lastReading) < 0) reading = lastReading;
  lastReading = reading;
  return reading;
}
void door2_delay(uint32_t ms) { SDL_Delay(ms); }

static void applyIcon() {
  if (!window || pendingIcon.empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pendingIcon.data(), pendingIconW, pendingIconH, 32, pendingIconW * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

int door2_open_window(int w, int h, const char* title, int resizable) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return -1;
  if (title && *title) SDL_strlcpy(caption, title, sizeof caption);
  if (window) {
    SDL_SetWindowSize(window, w, h);
  } else {
    window = SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                              resizable ? SDL_WINDOW_RESIZABLE : 0);
    if (!window) return -1;
    applyIcon();
  }
  return 0;
}

// In the page a whole new picture waits for the browser's next frame: the browser shows no more
// than its display's rate, and pictures it would never show are not drawn (the game's motion
// follows the clock, not the number of frames). A hidden page gets no frames and so stands still.
// Under node there are no frames to wait for.
EM_JS(int, pageHasFrames, (), {
  return typeof requestAnimationFrame === 'function';
});
EM_ASYNC_JS(void, waitForPageFrame, (), {
  await new Promise(function (resolve) { requestAnimationFrame(resolve); });
});

// The picture goes onto the page's canvas straight from the module's memory: an ImageData over
// the picture's bytes (made anew when the memory grows), of which only the changed rectangle is
// put. SDL 2's own window surface would copy every pixel twice more, set each alpha byte in
// JavaScript and yield to the browser once more per picture. Under node nothing is shown.
EM_JS(void, pagePutPicture, (const uint32_t* rgba, int w, int h, int x, int y, int rw, int rh), {
  var canvas = Module.canvas;
  if (!canvas || typeof canvas.getContext !== 'function') return;
  var shown = Module.shownPicture;
  if (!shown || shown.canvas !== canvas || shown.image.data.buffer !== HEAPU8.buffer ||
      shown.image.data.byteOffset !== rgba || shown.image.width !== w || shown.image.height !== h) {
    shown = Module.shownPicture = {
      canvas: canvas,
      context: canvas.getContext('2d'),
      image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h),
    };
  }
  shown.context.putImageData(shown.image, 0, 0, x, y, rw, rh);
});

int door2_present(const uint32_t* rgba, int w, int h, int x, int y, int rw, int rh) {
  if (!window) return -1;
  if (x < 0) rw += x, x = 0;
  if (y < 0) rh += y, y = 0;
  if (x + rw > w) rw = w - x;
  if (y + rh > h) rh = h - y;
  if (rw > 0 && rh > 0) pagePutPicture(rgba, w, h, x, y, rw, rh);
  if (rw == w && rh == h && pageHasFrames()) waitForPageFrame();
  return 0;
}

void door2_set_caption(const char* title) {
  SDL_strlcpy(caption, title ? title : "", sizeof caption);
  if (window) SDL_SetWindowTitle(window, caption);
}

void door2_set_icon(const uint32_t* argb, int w, int h) {
  pendingIcon.assign(argb, argb + size_t(w) * h);
  pendingIconW = w;
  pendingIconH = h;
  applyIcon();
}

int door2_next_input(DoorInput* out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    std::memset(out, 0, sizeof *out);
    switch (event.type) {
      case SDL_KEYDOWN: {
        out->kind = DOOR_IN_KEYDOWN;
        fillKey(out, event.key);
        // A press that types a character is followed by its text in the
        // same pump; the game gets both in one event, as from SDL 1.2.
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT) {
          SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
          SDL_strlcpy(out->text, next.text.text, sizeof out->text);
        }
        return 1;
      }
      case SDL_KEYUP:
        out->kind = DOOR_IN_KEYUP;
        fillKey(out, event.key);
        return 1;
      case SDL_TEXTINPUT:
        out->kind = DOOR_IN_TEXT;
        SDL_strlcpy(out->text, event.text.text, sizeof out->text);
        return 1;
      case SDL_MOUSEMOTION:
        out->kind = DOOR_IN_MOTION;
        out->x = event.motion.x;
        out->y = event.motion.y;
        out->xrel = event.motion.xrel;
        out->yrel = event.motion.yrel;
        out->state = int(event.motion.state & 7);
        return 1;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button > 3) break;
        out->kind = event.type == SDL_MOUSEBUTTONDOWN ? DOOR_IN_BUTTONDOWN : DOOR_IN_BUTTONUP;
        out->button = event.button.button;
        out->x = event.button.x;
        out->y = event.button.y;
        return 1;
      case SDL_MOUSEWHEEL: {
        if (event.wheel.y == 0) break;
        out->kind = DOOR_IN_WHEEL;
        out->button = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                       : event.wheel.y;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        out->x = x;
        out->y = y;
        return 1;
      }
      case SDL_QUIT:
        out->kind = DOOR_IN_QUIT;
        return 1;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out->kind = DOOR_IN_INPUTFOCUS;
            out->state = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            return 1;
          case SDL_WINDOWEVENT_ENTER:
          case SDL_WINDOWEVENT_LEAVE:
            out->kind = DOOR_IN_MOUSEFOCUS;
            out->state = event.window.event == SDL_WINDOWEVENT_ENTER;
            return 1;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            out->kind = DOOR_IN_ACTIVE;
            out->state = event.window.event == SDL_WINDOWEVENT_RESTORED;
            return 1;
          case SDL_WINDOWEVENT_RESIZED:
            out->kind = DOOR_IN_RESIZED;
            out->w = event.window.data1;
            out->h = event.window.data2;
            return 1;
          case SDL_WINDOWEVENT_EXPOSED:
            out->kind = DOOR_IN_EXPOSED;
            return 1;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return 0;
}

int door2_show_cursor(int toggle) { return SDL_ShowCursor(toggle); }

void* door2_create_cursor(const uint8_t* data, const uint8_t* mask, int w, int h, int hot_x,
                          int hot_y) {
  // SDL 2 reads the two bit planes exactly as SDL 1.2 does: data 1 and mask
  // 1 black, data 0 and mask 1 white, mask 0 transparent (or inverted).
  return SDL_CreateCursor(data, mask, w, h, hot_x, hot_y);
}

void door2_set_cursor(void* cursor) { SDL_SetCursor(static_cast<SDL_Cursor*>(cursor)); }
void door2_free_cursor(void* cursor) { SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor)); }

void door2_warp_mouse(int x, int y) {
  if (window) SDL_WarpMouseInWindow(window, x, y);
}

}  // extern "C"

namespace {

struct StreamLink {
  void* stream;
  DoorReadFn read;
  DoorSeekFn seek;
  DoorCloseFn close;
};

StreamLink* linkOf(SDL_RWops* rw) { return static_cast<StreamLink*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL linkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  StreamLink* link = linkOf(rw);
  return link->seek(link->stream, int(offset), whence);
}

Sint64 SDLCALL linkSize(SDL_RWops* rw) {
  StreamLink* link = linkOf(rw);
  int here = link->seek(link->stream, 0, RW_SEEK_CUR);
  if (here < 0) return -1;
  int end = link->seek(link->stream, 0, RW_SEEK_END);
  link->seek(link->stream, here, RW_SEEK_SET);
  return end;
}

size_t SDLCALL linkRead(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
  StreamLink* link = linkOf(rw);
  int got = link->read(link->stream, ptr, int(size), int(maxnum));
  return got < 0 ? 0 : size_t(got);
}

size_t SDLCALL linkWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("the sound stream is read-only");
  return 0;
}

int SDLCALL linkClose(SDL_RWops* rw) {
  StreamLink* link = linkOf(rw);
  int result = link->close(link->stream);
  delete link;
  SDL_FreeRW(rw);
  return result;
}

}  // namespace

extern "C" {

void* door2_load_wav(void* stream, DoorReadFn read, DoorSeekFn seek, DoorCloseFn close,
                     int freesrc) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    if (freesrc) close(stream);
    return nullptr;
  }
  rw->size = linkSize;
  rw->seek = linkSeek;
  rw->read = linkRead;
  rw->write = linkWrite;
  rw->close = linkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = new StreamLink{stream, read, seek, close};
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, freesrc);
  if (!freesrc) {
    delete linkOf(rw);
    SDL_FreeRW(rw);
  }
  return chunk;
}

int door2_push_key(const char* keyName, int down, int mod) {
  SDL_Keycode key = SDL_GetKeyFromName(keyName);
  if (key == SDLK_UNKNOWN) return SDL_SetError("no key named %s", keyName);
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = window ? SDL_GetWindowID(window) : 0;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.mod = Uint16(mod);
  return SDL_PushEvent(&event) == 1 ? 0 : -1;
}

int door2_push_mouse(int x, int y, int button, int down) {
  SDL_Event event;
  SDL_zero(event);
  Uint32 id = window ? SDL_GetWindowID(window) : 0;
  if (button == 0) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = id;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = id;
    event.button.button = Uint8(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  event.common.timestamp = SDL_GetTicks();
  return SDL_PushEvent(&event) == 1 ? 0 : -1;
}

int door2_push_text(const char* utf8) {
  SDL_Event event;
  SDL_zero(event);
  event.type = SDL_TEXTINPUT;
  event.text.timestamp = SDL_GetTicks();
  event.text.windowID = window ? SDL_GetWindowID(window) : 0;
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  return SDL_PushEvent(&event) == 1 ? 0 : -1;
}

}  // extern "C"
