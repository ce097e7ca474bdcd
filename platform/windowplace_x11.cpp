#include "platform/windowplace.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct Place {
  bool known = false;
  int x = 0, y = 0;
};
Place keptPlace;

// The X connection and the window the player sees; false where the video driver is not X11.
bool gameWindow(SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWMInfo(info) > 0 && info->subsystem == SDL_SYSWM_X11 && info->info.x11.display;
}

// A window manager announces itself with this property on the root window.
bool windowManagerRuns(Display* display) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type;
  int format;
  unsigned long items, left;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                  &items, &left, &data);
  if (data) XFree(data);
  return status == Success && items > 0;
}

// Runs move with the window when the game stands on a bare X server.
template <typename Move>
void withUnmanagedWindow(Move move) {
  SDL_SysWMinfo info;
  if (!gameWindow(&info)) return;
  // An SDL may leave the locking of the shared X connection to nobody.
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  Display* display = info.info.x11.display;
  // The classic SDL shows the game in a window of its own inside the one the desktop manages;
  // sdl12-compat has only the one.
  Window window = info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window;
  if (window && !windowManagerRuns(display)) move(display, window);
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

}  // namespace

void keepWindowPlace() {
  keptPlace.known = false;
  withUnmanagedWindow([](Display* display, Window window) {
    Window child;
    keptPlace.known = XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &keptPlace.x,
                                            &keptPlace.y, &child);
  });
}

void moveFullScreenToCorner() {
  withUnmanagedWindow([](Display* display, Window window) {
    XMoveWindow(display, window, 0, 0);
    XFlush(display);
  });
}

void bringWindowBack() {
  if (!keptPlace.known) return;
  withUnmanagedWindow([](Display* display, Window window) {
    XMoveWindow(display, window, keptPlace.x, keptPlace.y);
    XFlush(display);
  });
  keptPlace.known = false;
}
