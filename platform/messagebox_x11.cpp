// The desktop's message box: a small X11 dialog of its own, with no toolkit below it.
#include "platform/messagebox.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char dialogTitle[] = "ERROR MESSAGE";
const char buttonLabel[] = "OK";
const int margin = 16;
const int buttonWidth = 80;
const int buttonHeight = 26;
const int minimumWidth = 260;
// Tried in order; when neither font loads, no dialog is shown.
const char* const fontNames[] = {"-*-helvetica-medium-r-normal--14-*-*-*-*-*-*-*", "fixed"};

// State shared by every step of one dialog: its own display connection, window, drawing context
// and font, the message split into lines, and the sizes measure() works out for the window and the
// button.
struct Dialog {
  Display* display;
  Window window;
  GC gc;
  XFontStruct* font;
  Atom deleteWindow;
  std::vector<std::string> lines;
  int width, height;
  int buttonX, buttonY;
};

// Lines of the message; the trailing line breaks of the game's texts give no empty lines.
std::vector<std::string> splitLines(const char* text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* c = text; *c; c++) {
    if (*c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += *c;
    }
  }
  // The last piece is always pushed, so empty text still gives one line. For "Disk full\n\n" the
  // pieces are "Disk full", "" and "", and the next line trims them to one.
  lines.push_back(line);
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// The 2 adds spacing between lines.
int lineHeight(const Dialog& dialog) { return dialog.font->ascent + dialog.font->descent + 2; }

int textWidth(const Dialog& dialog, const std::string& text) {
  return XTextWidth(dialog.font, text.c_str(), static_cast<int>(text.size()));
}

// Width is the widest line plus the margins, but never below minimumWidth; height stacks margin,
// text, margin, button, margin. Three lines with ascent 11 and descent 3 take 48 pixels, so the
// height is 16+48+16+26+16 = 122 and the button sits at y 80.
void measure(Dialog& dialog) {
  int widest = 0;
  for (const std::string& line : dialog.lines) widest = std::max(widest, textWidth(dialog, line));
  dialog.width = std::max(minimumWidth, widest + 2 * margin);
  int textHeight = static_cast<int>(dialog.lines.size()) * lineHeight(dialog);
  dialog.height = margin + textHeight + margin + buttonHeight + margin;
  dialog.buttonX = (dialog.width - buttonWidth) / 2;
  dialog.buttonY = dialog.height - margin - buttonHeight;
}

// Equal minimum and maximum sizes ask the window manager to keep the dialog from being resized.
void fixSize(Dialog& dialog) {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PMinSize | PMaxSize | PPosition;
  hints->min_width = hints->max_width = dialog.width;
  hints->min_height = hints->max_height = dialog.height;
  XSetWMNormalHints(dialog.display, dialog.window, hints);
  XFree(hints);
}

// The window is centred on the default screen. Registering WM_DELETE_WINDOW turns the close button
// into a ClientMessage instead of ending the connection. Input is selected before mapping so the
// first Expose and MapNotify are not missed.
void createWindow(Dialog& dialog) {
  Display* display = dialog.display;
  int screenNumber = DefaultScreen(display);
  int x = (DisplayWidth(display, screenNumber) - dialog.width) / 2;
  int y = (DisplayHeight(display, screenNumber) - dialog.height) / 2;
  dialog.window = XCreateSimpleWindow(display, RootWindow(display, screenNumber), x, y,
                                      dialog.width, dialog.height, 1,
                                      BlackPixel(display, screenNumber),
                                      WhitePixel(display, screenNumber));
  XStoreName(display, dialog.window, dialogTitle);
  dialog.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, dialog.window, &dialog.deleteWindow, 1);
  fixSize(dialog);
  XSelectInput(display, dialog.window,
               ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  dialog.gc = XCreateGC(display, dialog.window, 0, nullptr);
  XSetFont(display, dialog.gc, dialog.font->fid);
  XSetForeground(display, dialog.gc, BlackPixel(display, screenNumber));
  XMapRaised(display, dialog.window);
}

void draw(const Dialog& dialog) {
  Display* display = dialog.display;
  XClearWindow(display, dialog.window);
  int baseline = margin + dialog.font->ascent;
  for (const std::string& line : dialog.lines) {
    XDrawString(display, dialog.window, dialog.gc, margin, baseline, line.c_str(),
                static_cast<int>(line.size()));
    baseline += lineHeight(dialog);
  }
  XDrawRectangle(display, dialog.window, dialog.gc, dialog.buttonX, dialog.buttonY, buttonWidth,
                 buttonHeight);
  int labelX = dialog.buttonX + (buttonWidth - textWidth(dialog, buttonLabel)) / 2;
  // Centres the text's ink in the button: with ascent 11 and descent 3, (26 + 11 - 3) / 2 = 17
  // pixels below its top.
  int labelY = dialog.buttonY + (buttonHeight + dialog.font->ascent - dialog.font->descent) / 2;
  XDrawString(display, dialog.window, dialog.gc, labelX, labelY, buttonLabel,
              static_cast<int>(std::strlen(buttonLabel)));
  XFlush(display);
}

bool onButton(const Dialog& dialog, int x, int y) {
  return x >= dialog.buttonX && x < dialog.buttonX + buttonWidth && y >= dialog.buttonY &&
         y < dialog.buttonY + buttonHeight;
}

// Focus can be refused (a window manager may object); the dialog then waits for a click.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

void takeFocus(const Dialog& dialog) {
  // The handler is replaced only around this call; XSync makes any refusal arrive while
  // ignoreXError is still in place.
  XErrorHandler previous = XSetErrorHandler(ignoreXError);
  XSetInputFocus(dialog.display, dialog.window, RevertToPointerRoot, CurrentTime);
  XSync(dialog.display, False);
  XSetErrorHandler(previous);
}

// Return, keypad Enter or Escape, a left-button release over OK, the window manager's close, or
// the window being destroyed. Keysym index 0 ignores Shift.
bool dismisses(const Dialog& dialog, XEvent& event) {
  switch (event.type) {
    case KeyPress: {
      KeySym key = XLookupKeysym(&event.xkey, 0);
      return key == XK_Return || key == XK_KP_Enter || key == XK_Escape;
    }
    case ButtonRelease:
      return event.xbutton.button == Button1 && onButton(dialog, event.xbutton.x, event.xbutton.y);
    case ClientMessage:
      return static_cast<Atom>(event.xclient.data.l[0]) == dialog.deleteWindow;
    case DestroyNotify:
      return true;
    default:
      return false;
  }
}

void runDialog(Dialog& dialog) {
  for (;;) {
    XEvent event;
    XNextEvent(dialog.display, &event);
    // Only the last Expose of a series redraws, because draw() repaints the whole window.
    if (event.type == Expose && event.xexpose.count == 0) draw(dialog);
    if (event.type == MapNotify) takeFocus(dialog);
    if (dismisses(dialog, event)) return;
  }
}

XFontStruct* loadFont(Display* display) {
  for (const char* name : fontNames) {
    if (XFontStruct* font = XLoadQueryFont(display, name)) return font;
  }
  return nullptr;
}

bool dialogPossible() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!display || !*display) return false;
  return !(driver && std::strcmp(driver, "dummy") == 0);
}

}  // namespace

// Its own display connection, so it works before the game's window exists and after it failed.
void showNativeMessageBox(const char* text) {
  if (!dialogPossible()) return;
  Dialog dialog{};
  // A null name opens the display named by DISPLAY.
  dialog.display = XOpenDisplay(nullptr);
  if (!dialog.display) return;
  dialog.font = loadFont(dialog.display);
  // Without a font nothing is shown, but the connection is still closed.
  if (dialog.font) {
    dialog.lines = splitLines(text);
    measure(dialog);
    createWindow(dialog);
    runDialog(dialog);
    XFreeGC(dialog.display, dialog.gc);
    XFreeFont(dialog.display, dialog.font);
  }
  XCloseDisplay(dialog.display);
}
