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
  bool altWaits;    // a press of any key leaves the screen: an Alt waits to see whether Enter joins it
};

// One row per screen, in the order of WindowScreen. The reveal only lets the window be
// minimised; during play Home also ends the game, and Print is read from the held keys.
const WindowKeyRow windowKeyTable[] = {
    /* titleMenu */ {soundModeMenu, true, HomeDuty::iconify, PrintDuty::none, false},
    /* reveal    */ {noSoundKey, false, HomeDuty::iconify, PrintDuty::none, false},
    /* opening   */ {soundModeMenu, true, HomeDuty::iconify, PrintDuty::none, false},
    /* play      */ {soundModeGame, true, HomeDuty::iconifyAndEndPlay, PrintDuty::whileHeld, false},
    /* fadeOut   */ {soundModeResults, true, HomeDuty::iconify, PrintDuty::none, false},
    /* results   */ {soundModeResults, true, HomeDuty::iconify, PrintDuty::onPress, true},
    /* viewer    */ {soundModeGame, true, HomeDuty::none, PrintDuty::none, false},
};

// What became of the press of Enter that is down.
enum class EnterPress {
  none,           // Enter is up, or its press was a plain Enter
  counted,        // pressed with Alt: its repeats and its release do nothing more
  releaseMadeUp,  // counted, and SDL made up its release (see isMadeUpRelease): it repeats no more,
                  // and a real release that still follows does nothing either
  heldWithAlt,    // seen held with Alt during play, where no presses arrive: its release switches
};

// Where Alt+Enter stands for one source of keys: the player's keyboard, or a recorded game's
// keys, which come between the viewer's own and must not end an Alt+Enter of the viewer's.
struct AltEnterState {
  EnterPress enter = EnterPress::none;
  bool altWaiting = false;  // on the results screen, an Alt press held back until Enter joins it or it is let go
};

bool keysFromRecording = false;
AltEnterState playersAltEnter, recordedAltEnter;

const WindowKeyRow& rowOf(WindowScreen where) { return windowKeyTable[static_cast<int>(where)]; }

bool isAltKey(SDLKey key) { return key == SDLK_LALT || key == SDLK_RALT; }

bool altHeldWith(const SDL_Event& event) { return (event.key.keysym.mod & KMOD_ALT) != 0; }

// SDL empties its queue whenever presses are switched on or off, so a press that arrives while
// they are off is the repeat of a key held since before.
bool pressesArrive() { return SDL_EventState(SDL_KEYDOWN, SDL_QUERY) == SDL_ENABLE; }

// The classic SDL 1.2 on X11 releases every held key when the window loses the keyboard, as it
// does for a moment whenever full screen grabs it, and silently takes the keys still held as
// pressed when it gets it back. The releases it makes up carry no scancode; they end the key's
// repeat, and the real release follows only for a key still held when the keyboard came back.
bool isMadeUpRelease(const SDL_Event& event) { return event.key.keysym.scancode == 0; }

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

AltEnterState& altEnterOf(WindowScreen where) { return actsOnTheOutside(where) ? playersAltEnter : recordedAltEnter; }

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

// Enter with Alt switches once per press of Enter, however long SDL repeats it: on the press
// where presses arrive, else (during play) when Enter is let go with Alt still held or seen held
// with it before. A press counts where it is made, even on a screen without the switch.
WindowKeyResult enterPressed(const SDL_Event& event, const WindowKeyRow& row, AltEnterState& state,
                             WindowScreen where) {
  if (state.enter == EnterPress::counted) return WindowKeyResult::handled;  // SDL's repeat
  if (!pressesArrive()) return WindowKeyResult::other;
  if (!altHeldWith(event)) {
    state.enter = EnterPress::none;
    return WindowKeyResult::other;
  }
  state.enter = EnterPress::counted;
  state.altWaiting = false;
  return row.display ? switchFullScreen(where) : WindowKeyResult::other;
}

WindowKeyResult enterReleased(const SDL_Event& event, const WindowKeyRow& row, AltEnterState& state,
                              WindowScreen where) {
  EnterPress press = state.enter;
  if (isMadeUpRelease(event)) {
    if (press == EnterPress::counted) state.enter = EnterPress::releaseMadeUp;
    return WindowKeyResult::other;
  }
  state.enter = EnterPress::none;
  if (press == EnterPress::counted || press == EnterPress::releaseMadeUp) return WindowKeyResult::handled;
  bool pressedWithAlt = press == EnterPress::heldWithAlt || (altHeldWith(event) && !pressesArrive());
  return row.display && pressedWithAlt ? switchFullScreen(where) : WindowKeyResult::other;
}

// Where any key press leaves the screen, Alt alone leaves it when let go, and not at all as the
// Alt of an Alt+Enter (or of another window key).
WindowKeyResult altKey(const SDL_Event& event, const WindowKeyRow& row, WindowScreen where) {
  AltEnterState& state = altEnterOf(where);
  bool waited = state.altWaiting;
  state.altWaiting = row.altWaits && event.type == SDL_KEYDOWN;
  if (state.altWaiting) return WindowKeyResult::handled;
  return waited && row.altWaits ? WindowKeyResult::heldBackPress : WindowKeyResult::other;
}

// During play no presses arrive: Enter and Alt held together are seen here, so that Enter's
// release switches even when Alt was let go first. Enter seen up waits for no release.
void noteHeldEnter(const Uint8* keys, WindowScreen where) {
  AltEnterState& state = altEnterOf(where);
  if (!keys[SDLK_RETURN]) {
    state.enter = EnterPress::none;
  } else if (state.enter == EnterPress::none && (keys[SDLK_LALT] || keys[SDLK_RALT])) {
    state.enter = EnterPress::heldWithAlt;
  }
}

void takeScreenshot(WindowScreen where) {
  if (actsOnTheOutside(where)) saveScreenshot();
}

}  // namespace

WindowKeyResult handleWindowKey(const SDL_Event& event, WindowScreen where) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return WindowKeyResult::other;
  const WindowKeyRow& row = rowOf(where);
  SDLKey key = event.key.keysym.sym;
  if (isAltKey(key)) return altKey(event, row, where);
  if (event.type == SDL_KEYDOWN) altEnterOf(where).altWaiting = false;  // another key joined the Alt
  if (key == SDLK_RETURN) {
    AltEnterState& state = altEnterOf(where);
    return event.type == SDL_KEYDOWN ? enterPressed(event, row, state, where) : enterReleased(event, row, state, where);
  }
  if (!isWindowKey(key, row)) return WindowKeyResult::other;
  if (event.type == SDL_KEYUP) return release(key, row, where);
  if (key == SDLK_PRINT) takeScreenshot(where);
  return WindowKeyResult::handled;
}

void handleHeldWindowKeys(const Uint8* keys, WindowScreen where) {
  noteHeldEnter(keys, where);
  if (rowOf(where).print == PrintDuty::whileHeld && keys[SDLK_PRINT]) takeScreenshot(where);
}

void deliverKeyPresses(bool on) {
  SDL_EventState(SDL_KEYDOWN, on ? SDL_ENABLE : SDL_IGNORE);
  windowKeyEventsDropped();
}

// The player's keyboard tells whether Enter is still down; a recording's dropped keys are
// not known, and what it waited on is forgotten (it changes nothing outside the game).
void windowKeyEventsDropped() {
  if (!SDL_GetKeyState(nullptr)[SDLK_RETURN]) playersAltEnter.enter = EnterPress::none;
  playersAltEnter.altWaiting = false;
  recordedAltEnter = AltEnterState();
}

void setWindowKeysFromRecording(bool fromRecording) { keysFromRecording = fromRecording; }
