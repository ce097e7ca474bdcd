// The keyboard as SDL 1.2 reports it: held keys and modifiers, its own key repeat, symbols named
// by the layout's characters, and the typed characters (SDL_keyboard.c).
#include <cstring>

#include "door.h"

namespace door {

namespace {

int unicodeEnabled = 0;
Uint8 keyState[SDLK_LAST];
SDLMod modState = KMOD_NONE;
int symOfScancode[512];  // the 1.2 symbol each held key went down with

struct {
  int delay = 0, interval = 0;
  Uint32 timestamp = 0;
  bool firstTime = false;
  SDL_Event event{};
} repeat;

// SDL 1.2's bookkeeping of a key going down or up: modifier state, the held
// keys, dropping presses of keys already down, and the start of auto-repeat.
void privateKeyboard(Uint8 state, SDL_keysym keysym) {
  Uint16 mods = Uint16(modState);
  bool repeatable = false;
  if (state == SDL_PRESSED) {
    keysym.mod = SDLMod(mods);
    switch (keysym.sym) {
      case SDLK_UNKNOWN:
        break;
      case SDLK_NUMLOCK:
        mods ^= KMOD_NUM;
        if (!(mods & KMOD_NUM)) state = SDL_RELEASED;
        keysym.mod = SDLMod(mods);
        break;
      case SDLK_CAPSLOCK:
        mods ^= KMOD_CAPS;
        if (!(mods & KMOD_CAPS)) state = SDL_RELEASED;
        keysym.mod = SDLMod(mods);
        break;
      case SDLK_LCTRL: mods |= KMOD_LCTRL; break;
      case SDLK_RCTRL: mods |= KMOD_RCTRL; break;
      case SDLK_LSHIFT: mods |= KMOD_LSHIFT; break;
      case SDLK_RSHIFT: mods |= KMOD_RSHIFT; break;
      case SDLK_LALT: mods |= KMOD_LALT; break;
      case SDLK_RALT: mods |= KMOD_RALT; break;
      case SDLK_LMETA: mods |= KMOD_LMETA; break;
      case SDLK_RMETA: mods |= KMOD_RMETA; break;
      case SDLK_MODE: mods |= KMOD_MODE; break;
      default: repeatable = true; break;
    }
  } else {
    switch (keysym.sym) {
      case SDLK_NUMLOCK:
      case SDLK_CAPSLOCK:
        return;  // lock keys report their press only
      case SDLK_LCTRL: mods &= ~KMOD_LCTRL; break;
      case SDLK_RCTRL: mods &= ~KMOD_RCTRL; break;
      case SDLK_LSHIFT: mods &= ~KMOD_LSHIFT; break;
      case SDLK_RSHIFT: mods &= ~KMOD_RSHIFT; break;
      case SDLK_LALT: mods &= ~KMOD_LALT; break;
      case SDLK_RALT: mods &= ~KMOD_RALT; break;
      case SDLK_LMETA: mods &= ~KMOD_LMETA; break;
      case SDLK_RMETA: mods &= ~KMOD_RMETA; break;
      case SDLK_MODE: mods &= ~KMOD_MODE; break;
      default: break;
    }
    keysym.mod = SDLMod(mods);
  }
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = state == SDL_PRESSED ? SDL_KEYDOWN : SDL_KEYUP;
  if (state == SDL_RELEASED && repeat.timestamp && repeat.event.key.keysym.sym == keysym.sym)
    repeat.timestamp = 0;
  if (keysym.sym != SDLK_UNKNOWN) {
    if (keyState[keysym.sym] == state) return;
    modState = SDLMod(mods);
    keyState[keysym.sym] = state;
  }
  event.key.state = state;
  event.key.keysym = keysym;
  if (processEvents[event.type] == SDL_ENABLE) {
    if (repeatable && repeat.delay != 0) {
      repeat.event = event;
      repeat.firstTime = true;
      repeat.timestamp = door2_ticks();
    }
    post(event);
  }
}

// First code point of UTF-8 text, 0 if none or outside 16 bits (SDL 1.2's
// unicode field is UCS-2).
Uint16 firstCodePoint(const char* text, const char** rest) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  Uint32 cp = 0;
  int extra = 0;
  if (*s < 0x80) {
    cp = *s;
  } else if ((*s & 0xE0) == 0xC0) {
    cp = *s & 0x1F, extra = 1;
  } else if ((*s & 0xF0) == 0xE0) {
    cp = *s & 0x0F, extra = 2;
  } else if ((*s & 0xF8) == 0xF0) {
    cp = *s & 0x07, extra = 3;
  }
  if (*s) ++s;
  for (; extra > 0 && (*s & 0xC0) == 0x80; --extra) cp = (cp << 6) | (*s++ & 0x3F);
  if (rest) *rest = reinterpret_cast<const char*>(s);
  return cp > 0xFFFF ? 0 : Uint16(cp);
}

}  // namespace

void resetKeyboard() {
  std::memset(keyState, 0, sizeof keyState);
  std::memset(symOfScancode, 0, sizeof symOfScancode);
  modState = KMOD_NONE;
  repeat.timestamp = 0;
}

void checkKeyRepeat() {
  if (!repeat.timestamp) return;
  Uint32 now = door2_ticks();
  Uint32 since = now - repeat.timestamp;
  if (repeat.firstTime) {
    if (since > Uint32(repeat.delay)) {
      repeat.timestamp = now;
      repeat.firstTime = false;
    }
  } else if (since > Uint32(repeat.interval)) {
    repeat.timestamp = now;
    if (int(queue.size()) < maxQueued) queue.push_back(repeat.event);
  }
}

namespace {

bool isLetter(Uint16 c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

Uint16 lowerLetter(Uint16 c) {
  if (c >= 'A' && c <= 'Z') return Uint16(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return Uint16(c + 32);
  return c;
}

}  // namespace

void translateKey(const DoorInput& in, bool down) {
  SDL_keysym keysym;
  std::memset(&keysym, 0, sizeof keysym);
  keysym.scancode = Uint8(in.scancode);
  keysym.sym = SDLKey(in.sym12);
  int slot = in.scancode & 511;
  if (down) {
    Uint16 typed = firstCodePoint(in.text, nullptr);
    // SDL 2 names character keys by their place on a US keyboard; SDL 1.2
    // names them by what the layout puts there (the German ä key is 228,
    // not the quote key). The typed character tells which that is.
    const int otherMods = KMOD_CTRL | KMOD_ALT | KMOD_META | KMOD_MODE;
    if (typed && in.keycode2 >= 0 && in.keycode2 < 0x40000000 && !(in.mod & otherMods)) {
      if (isLetter(typed))
        keysym.sym = SDLKey(lowerLetter(typed));
      else if (!(in.mod & KMOD_SHIFT) && typed >= 32 && typed < 256 && typed != 127)
        keysym.sym = SDLKey(typed);
    }
    if (unicodeEnabled) {
      Uint16 unicode = typed;
      if (!unicode) {
        // Keys whose press types a control character on the desktop.
        switch (keysym.sym) {
          case SDLK_BACKSPACE:
          case SDLK_TAB:
          case SDLK_RETURN:
          case SDLK_ESCAPE:
          case SDLK_DELETE:
            unicode = Uint16(keysym.sym);
            break;
          case SDLK_KP_ENTER:
            unicode = '\r';
            break;
          default:
            if ((in.mod & KMOD_CTRL) && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
              unicode = Uint16(keysym.sym - SDLK_a + 1);
            break;
        }
      }
      keysym.unicode = unicode;
    }
    symOfScancode[slot] = keysym.sym;
  } else if (symOfScancode[slot]) {
    keysym.sym = SDLKey(symOfScancode[slot]);
    symOfScancode[slot] = 0;
  }
  privateKeyboard(down ? SDL_PRESSED : SDL_RELEASED, keysym);
}

// Text no key press claimed (an input method, a composed character): SDL 1.2 delivers such
// characters as presses of no known key.
void typeText(const char* text) {
  const char* s = text;
  while (*s) {
    Uint16 cp = firstCodePoint(s, &s);
    if (!cp || !unicodeEnabled) continue;
    SDL_keysym keysym;
    std::memset(&keysym, 0, sizeof keysym);
    keysym.unicode = cp;
    privateKeyboard(SDL_PRESSED, keysym);
  }
}

}  // namespace door

using namespace door;

extern "C" {

Uint8* Door_GetKeyState(int* numkeys) {
  if (numkeys) *numkeys = SDLK_LAST;
  return keyState;
}

SDLMod Door_GetModState(void) { return modState; }

int Door_EnableUNICODE(int enable) {
  int previous = unicodeEnabled;
  if (enable == 0 || enable == 1) unicodeEnabled = enable;
  return previous;
}

int Door_EnableKeyRepeat(int delay, int interval) {
  if (delay < 0 || interval < 0) {
    Door_SetError("keyboard repeat value less than zero");
    return -1;
  }
  repeat.firstTime = false;
  repeat.delay = delay;
  repeat.interval = interval;
  repeat.timestamp = 0;
  return 0;
}

void Door_GetKeyRepeat(int* delay, int* interval) {
  *delay = repeat.delay;
  *interval = repeat.interval;
}

}  // extern "C"
