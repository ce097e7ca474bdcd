// The pointer and its cursors as SDL 1.2 has them: motion and buttons kept within the screen,
// warping, and cursors made from SDL 1.2's bitmaps (SDL_mouse.c, SDL_cursor.c).
#include <cstdlib>
#include <cstring>

#include "door.h"

namespace door {

int mouseX = 0, mouseY = 0;
SDL_Cursor* currentCursor = nullptr;

namespace {

Uint8 buttonState = 0;

}  // namespace

void resetMouse() {
  buttonState = 0;
  mouseX = mouseY = 0;
}

void privateMotion(int x, int y) {
  int maxX = screen ? screen->w : 0, maxY = screen ? screen->h : 0;
  int X = x < 0 ? 0 : (x >= maxX ? maxX - 1 : x);
  int Y = y < 0 ? 0 : (y >= maxY ? maxY - 1 : y);
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  int xrel = X - mouseX, yrel = Y - mouseY;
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
  if (x || y) {
    int maxX = screen ? screen->w : 0, maxY = screen ? screen->h : 0;
    mouseX = x < 0 ? 0 : (x >= maxX ? (maxX ? maxX - 1 : 0) : x);
    mouseY = y < 0 ? 0 : (y >= maxY ? (maxY ? maxY - 1 : 0) : y);
  }
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  if (state == SDL_PRESSED) {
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

}  // namespace door

using namespace door;

extern "C" {

int Door_ShowCursor(int toggle) { return door2_show_cursor(toggle); }

SDL_Cursor* Door_CreateCursor(Uint8* data, Uint8* mask, int w, int h, int hot_x, int hot_y) {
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
  if (!cursor || cursor == currentCursor) return;
  if (cursor->wm_cursor) door2_free_cursor(cursor->wm_cursor);
  std::free(cursor->data);
  std::free(cursor);
}

void Door_WarpMouse(Uint16 x, Uint16 y) {
  if (!screen) return;
  door2_warp_mouse(x, y);
  privateMotion(x, y);
}

}  // extern "C"
