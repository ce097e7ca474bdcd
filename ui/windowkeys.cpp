#include "ui/windowkeys.h"

#include "platform/display.h"
#include "platform/errorbox.h"
#include "platform/platform.h"
#include "platform/settingsfile.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "ui/soundplan.h"

namespace {

const int noSoundKey = -1;

enum class HomeDuty { none, iconify, iconifyAndEndPlay };
enum class PrintDuty { none, onPress, whileHeld };

struct WindowKeyRow {
  int soundMode;    // F11 toggles sound with this volume plan (when there is audio), or noSoundKey
  bool display;     // F12 and Alt+Enter switch between window and full screen, Page Up/Down size the window
  HomeDuty home;
  PrintDuty print;
};

// One row per screen, in the order of WindowScreen. The reveal only lets the window be
// minimised; during play Home also ends the game, and Print is read from the held keys.
const WindowKeyRow windowKeyTable[] = {
    /* titleMenu */ {soundModeMenu, true, HomeDuty::iconify, PrintDuty::none},
    /* reveal    */ {noSoundKey, false, HomeDuty::iconify, PrintDuty::none},
    /* opening   */ {soundModeMenu, true, HomeDuty::iconify, PrintDuty::none},
    /* play      */ {soundModeGame, true, HomeDuty::iconifyAndEndPlay, PrintDuty::whileHeld},
    /* fadeOut   */ {soundModeResults, true, HomeDuty::iconify, PrintDuty::none},
    /* results   */ {soundModeResults, true, HomeDuty::iconify, PrintDuty::onPress},
    /* viewer    */ {soundModeGame, true, HomeDuty::none, PrintDuty::none},
};

bool keysFromRecording = false;
bool altEnterPressed = false;  // Alt+Enter acted on its press; its release is done with

const WindowKeyRow& rowOf(WindowScreen where) { return windowKeyTable[static_cast<int>(where)]; }

bool isAltEnter(const SDL_Event& event) {
  return event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0;
}

bool isWindowKey(SDLKey key, const WindowKeyRow& row) {
  switch (key) {
    case SDLK_F11: return row.soundMode != noSoundKey;
    case SDLK_F12:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN: return row.display;
    case SDLK_HOME: return row.home != HomeDuty::none;
    case SDLK_PRINT: return row.print == PrintDuty::onPress;
    default: return false;
  }
}

// The player's own keys change the viewer's display and files; a recording's keys never do.
bool actsOnTheOutside(WindowScreen where) { return where == WindowScreen::viewer || !keysFromRecording; }

// With no output left there is nothing to go on with.
bool outputChanged(DisplayChange change) {
  if (change == DisplayChange::lost) {
    reportError("Couldn't set video mode: %s\n", SDL_GetError());
    platformExit(1);
  }
  return change == DisplayChange::changed;
}

// Full screen lasts for the run: every start without a word from the player opens a window.
WindowKeyResult switchFullScreen(WindowScreen where) {
  if (!actsOnTheOutside(where) || !outputChanged(toggleFullScreen())) return WindowKeyResult::handled;
  return WindowKeyResult::newScreen;
}

// The window's size is kept for the next start, beside what the file says of the rest. A window
// the player never sized keeps following the desktop.
WindowKeyResult resizeWindow(int step, WindowScreen where) {
  if (!actsOnTheOutside(where) || !outputChanged(stepWindowScale(step))) return WindowKeyResult::handled;
  keptSettings.windowScale = windowScaleNow();
  saveSettingsFile();
  return WindowKeyResult::newScreen;
}

// Sound lasts for the run: every start without a word from the player has it on.
void switchSound(const WindowKeyRow& row) {
  if (audioPresent) toggleSound(row.soundMode);
}

// Home mutes like F11 and, in play, ends the game; only a player's Home minimises the window.
void leaveForTheDesktop(const WindowKeyRow& row, WindowScreen where) {
  if (actsOnTheOutside(where)) {
    iconifyWindow();
  } else {
    muteForIconify();
  }
  if (row.home == HomeDuty::iconifyAndEndPlay) quitState = quitPhase;
}

WindowKeyResult release(SDLKey key, const WindowKeyRow& row, WindowScreen where) {
  switch (key) {
    case SDLK_F11: switchSound(row); break;
    case SDLK_F12: return switchFullScreen(where);
    case SDLK_PAGEUP: return resizeWindow(+1, where);
    case SDLK_PAGEDOWN: return resizeWindow(-1, where);
    case SDLK_HOME: leaveForTheDesktop(row, where); break;
    default: break;
  }
  return WindowKeyResult::handled;
}

// Alt+Enter acts on its press where presses arrive, else on the release of Enter while Alt is
// still held (during play, where no presses are delivered).
WindowKeyResult altEnter(const SDL_Event& event, WindowScreen where) {
  altEnterPressed = event.type == SDL_KEYDOWN;
  return switchFullScreen(where);
}

bool isEnterRelease(const SDL_Event& event) {
  return event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_RETURN;
}

void takeScreenshot(WindowScreen where) {
  if (actsOnTheOutside(where)) saveScreenshot();
}

}  // namespace

WindowKeyResult handleWindowKey(const SDL_Event& event, WindowScreen where) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return WindowKeyResult::other;
  const WindowKeyRow& row = rowOf(where);
  // The release that ends an Alt+Enter which acted on its press, whether Alt was let go first
  // or not (players do either).
  if (altEnterPressed && isEnterRelease(event)) {
    altEnterPressed = false;
    return WindowKeyResult::handled;
  }
  if (row.display && isAltEnter(event)) return altEnter(event, where);
  SDLKey key = event.key.keysym.sym;
  if (!isWindowKey(key, row)) return WindowKeyResult::other;
  if (event.type == SDL_KEYUP) return release(key, row, where);
  if (key == SDLK_PRINT) takeScreenshot(where);
  return WindowKeyResult::handled;
}

void handleHeldWindowKeys(const Uint8* keys, WindowScreen where) {
  if (rowOf(where).print == PrintDuty::whileHeld && keys[SDLK_PRINT]) takeScreenshot(where);
}

void setWindowKeysFromRecording(bool fromRecording) { keysFromRecording = fromRecording; }
