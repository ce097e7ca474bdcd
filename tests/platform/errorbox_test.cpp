/*
 * Tests error reporting and the native message box. reportError must show a long message once, cut
 * to messageText's size. showNativeMessageBox must return at once when no dialog can appear; it
 * runs in a forked child with its own DISPLAY and SDL_VIDEODRIVER, so a box that hangs is detected
 * and killed. Where Xvfb exists, a private X server hosts the real dialog. The test finds that
 * dialog by its title, shows that a stray key or click leaves it open, then closes it in one of
 * four ways and waits for the child to end.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/errorbox.h"
#include "platform/messagebox.h"
#include "support/fakeplatform.h"

namespace {

// Waits up to timeoutMs for the child; kills it when it is still there.
bool childEndsWithin(pid_t child, int timeoutMs) {
  // Polls every 10 ms, so 3000 ms allows about 300 checks.
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    int status;
    if (waitpid(child, &status, WNOHANG) == child) return true;
    usleep(10000);
  }
  // A child still running is killed and reaped so no zombie stays behind, and the wait counts as
  // failed.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

// Returns the child's pid, or -1 when fork fails, which the callers' ASSERT_GT rejects.
pid_t showBoxInChild(const char* display, const char* videoDriver, const char* text) {
  pid_t child = fork();
  if (child == 0) {
    // A null value unsets the variable, so "no display" means an absent DISPLAY, not an empty one.
    auto setOrClear = [](const char* variable, const char* value) {
      if (value) {
        setenv(variable, value, 1);
      } else {
        unsetenv(variable);
      }
    };
    setOrClear("DISPLAY", display);
    setOrClear("SDL_VIDEODRIVER", videoDriver);
    showNativeMessageBox(text);
    // _exit skips atexit handlers and stdio flushing, which the child shares with the test
    // process.
    _exit(0);
  }
  return child;
}

}  // namespace

TEST(ErrorBox, LongPlatformErrorIsCutToTheMessageText) {
  FakePlatformScope platform;
  std::string longError(300, 'e');
  SDL_SetError("%s", longError.c_str());
  std::string platformText = SDL_GetError();
  ASSERT_GT(platformText.size(), 100u);
  // Filling the buffer with 'x' makes any missing terminator or leftover byte show up in the
  // comparison.
  std::memset(messageText, 'x', sizeof messageText);

  reportError("Couldn't set video mode: %s\n", platformText.c_str());

  // Only the first messageTextSize-1 characters are expected, leaving the last byte for the
  // terminator.
  std::string expected = ("Couldn't set video mode: " + platformText).substr(0, messageTextSize - 1);
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(expected, shownMessages()[0]);
  EXPECT_EQ(expected, std::string(messageText));
}

// A null display or driver leaves that variable unset in the child.
struct QuietCase {
  const char* name;
  const char* display;
  const char* videoDriver;
};

class QuietErrorBox : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietErrorBox, ReturnsAtOnceWhenNoDialogCanBeShown) {
  pid_t child = showBoxInChild(GetParam().display, GetParam().videoDriver, "Couldn't open './zandor.dat'!\n");
  ASSERT_GT(child, 0);
  EXPECT_TRUE(childEndsWithin(child, 3000));
}

INSTANTIATE_TEST_SUITE_P(Environments, QuietErrorBox,
                         ::testing::Values(QuietCase{"NoDisplay", nullptr, nullptr},
                                           QuietCase{"NoDisplayDummyDriver", nullptr, "dummy"},
                                           QuietCase{"DisplayButDummyDriver", ":0", "dummy"},
                                           QuietCase{"EmptyDisplay", "", "x11"}),
                         [](const ::testing::TestParamInfo<QuietCase>& info) {
                           return std::string(info.param.name);
                         });

namespace {

// A private X server for the dialog, started only where Xvfb is installed.
class PrivateXServer {
 public:
  // Without an executable Xvfb, display stays null and the dialog tests are skipped.
  PrivateXServer() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    // Parallel test processes start from different numbers.
    for (int tries = 0, number = 150 + getpid() % 100; tries < 20 && !display; tries++, number++) {
      // An existing lock file means another X server holds this number, so the next one is tried.
      if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
      name = ":" + std::to_string(number);
      server = fork();
      if (server == 0) {
        // TCP listening is off. If exec fails, the child exits with 127 and the connection
        // attempts below fail.
        execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      // Allows up to 300 tries 20 ms apart, about 6 s, for the server to accept connections.
      for (int tries = 0; tries < 300 && !display; tries++) {
        usleep(20000);
        display = XOpenDisplay(name.c_str());
      }
      // a server of another test that took the number first is not ours
      if (display && waitpid(server, nullptr, WNOHANG) != 0) {
        server = -1;
        XCloseDisplay(display);
        display = nullptr;
      }
      // If no server answered, stop ends ours before the next number is tried.
      if (!display) stop();
    }
  }
  ~PrivateXServer() {
    if (display) XCloseDisplay(display);
    stop();
  }
  // stop can be called more than once, because server is reset to -1 and only a positive pid is
  // killed.
  void stop() {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
    server = -1;
  }

  Display* display = nullptr;
  std::string name;

 private:
  pid_t server = -1;
};

// Polls the root's direct children up to 300 times, 20 ms apart, for a viewable window titled
// "ERROR MESSAGE". Returns 0 when none appears.
Window findDialog(Display* display) {
  for (int tries = 0; tries < 300; tries++) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned i = 0; i < count && !found; i++) {
      char* title = nullptr;
      XWindowAttributes attributes;
      XGetWindowAttributes(display, children[i], &attributes);
      // The name is compared only when XFetchName succeeded and gave a title, and that title is
      // freed afterwards.
      if (attributes.map_state == IsViewable && XFetchName(display, children[i], &title) && title) {
        if (std::strcmp(title, "ERROR MESSAGE") == 0) found = children[i];
        XFree(title);
      }
    }
    if (children) XFree(children);
    if (found) return found;
    usleep(20000);
  }
  return 0;
}

enum class Dismissal { ReturnKey, EscapeKey, CloseWindow, ClickOk };

void sendKey(Display* display, Window window, KeySym key) {
  XEvent event{};
  event.xkey.type = KeyPress;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.keycode = XKeysymToKeycode(display, key);
  event.xkey.same_screen = True;
  XSendEvent(display, window, True, KeyPressMask, &event);
}

// Sends the WM_DELETE_WINDOW client message a window manager sends when the close button is
// pressed. Format 32 matches the long data slot used.
void sendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, window, False, NoEventMask, &event);
}

// The press and release coordinates are relative to the window.
void sendClick(Display* display, Window window, int x, int y) {
  XEvent event{};
  event.xbutton.window = window;
  event.xbutton.button = Button1;
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.same_screen = True;
  event.xbutton.type = ButtonPress;
  XSendEvent(display, window, True, ButtonPressMask, &event);
  event.xbutton.type = ButtonRelease;
  XSendEvent(display, window, True, ButtonReleaseMask, &event);
}

}  // namespace

// The names are indexed by the enum's order, so they must stay in the same order as Dismissal.
std::string dismissalName(const ::testing::TestParamInfo<Dismissal>& info) {
  const char* names[] = {"ReturnKey", "EscapeKey", "CloseWindow", "ClickOk"};
  return names[static_cast<int>(info.param)];
}

class ErrorDialog : public ::testing::TestWithParam<Dismissal> {};

TEST_P(ErrorDialog, WaitsUntilDismissed) {
  PrivateXServer server;
  if (!server.display) GTEST_SKIP() << "no Xvfb";
  pid_t child = showBoxInChild(server.name.c_str(), nullptr, "Erste Zeile\nZweite Zeile\n");
  ASSERT_GT(child, 0);
  Window dialog = findDialog(server.display);
  ASSERT_NE(0u, dialog);
  // After 300 ms, waitpid with WNOHANG returning 0 shows the child is still inside the box.
  usleep(300000);
  int status;
  ASSERT_EQ(0, waitpid(child, &status, WNOHANG)) << "the box did not wait";

  XWindowAttributes attributes;
  // The window size is read once so the OK click can be aimed later.
  XGetWindowAttributes(server.display, dialog, &attributes);
  sendKey(server.display, dialog, XK_space);  // other keys leave it open
  sendClick(server.display, dialog, 2, 2);    // so do clicks beside the button
  // XSync flushes the sent events to the server before the pause.
  XSync(server.display, False);
  usleep(200000);
  ASSERT_EQ(0, waitpid(child, &status, WNOHANG)) << "closed by a key or click that is no OK";

  switch (GetParam()) {
    case Dismissal::ReturnKey: sendKey(server.display, dialog, XK_Return); break;
    case Dismissal::EscapeKey: sendKey(server.display, dialog, XK_Escape); break;
    case Dismissal::CloseWindow: sendClose(server.display, dialog); break;
    // The click goes to the horizontal centre, 25 pixels above the bottom edge. A 300x150 dialog
    // would be clicked at (150, 125).
    case Dismissal::ClickOk: sendClick(server.display, dialog, attributes.width / 2, attributes.height - 25); break;
  }
  // The dismissing event must reach the server before the wait for the child starts.
  XSync(server.display, False);
  EXPECT_TRUE(childEndsWithin(child, 3000));
}

INSTANTIATE_TEST_SUITE_P(Ways, ErrorDialog,
                         ::testing::Values(Dismissal::ReturnKey, Dismissal::EscapeKey,
                                           Dismissal::CloseWindow, Dismissal::ClickOk),
                         dismissalName);
