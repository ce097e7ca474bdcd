#include "ui/windowkeys.h"

#include "platform/display.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "ui/soundplan.h"

namespace {

const int noSoundKey = -1;

enum class HomeDuty { iconify, iconifyAndEndPlay };
enum class PrintDuty { none, onPress, whileHeld };

struct WindowKeyRow {
  int soundMode;    // F11 toggles sound with this volume plan (when there is audio), or noSoundKey
  bool fullScreen;  // F12 switches between window and full screen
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
};

const WindowKeyRow& rowOf(WindowScreen where) { return windowKeyTable[static_cast<int>(where)]; }

bool isWindowKey(SDLKey key, const WindowKeyRow& row) {
  switch (key) {
    case SDLK_F11: return row.soundMode != noSoundKey;
    case SDLK_F12: return row.fullScreen;
    case SDLK_HOME: return true;
    case SDLK_PRINT: return row.print == PrintDuty::onPress;
    default: return false;
  }
}

WindowKeyResult release(SDLKey key, const WindowKeyRow& row) {
  switch (key) {
    case SDLK_F11:
      if (audioPresent) toggleSound(row.soundMode);
      break;
    case SDLK_F12:
      toggleFullScreen(&screen);
      return WindowKeyResult::newScreen;
    case SDLK_HOME:
      iconifyWindow();
      if (row.home == HomeDuty::iconifyAndEndPlay) quitState = quitPhase;
      break;
    default: break;
  }
  return WindowKeyResult::handled;
}

}  // namespace

WindowKeyResult handleWindowKey(const SDL_Event& event, WindowScreen where) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return WindowKeyResult::other;
  const WindowKeyRow& row = rowOf(where);
  SDLKey key = event.key.keysym.sym;
  if (!isWindowKey(key, row)) return WindowKeyResult::other;
  if (event.type == SDL_KEYUP) return release(key, row);
  if (key == SDLK_PRINT) saveScreenshot();
  return WindowKeyResult::handled;
}

void handleHeldWindowKeys(const Uint8* keys, WindowScreen where) {
  if (rowOf(where).print == PrintDuty::whileHeld && keys[SDLK_PRINT]) saveScreenshot();
}
