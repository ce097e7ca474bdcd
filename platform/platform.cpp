#include "platform/platform.h"

#include <cstdlib>

#include "platform/display.h"
#include "platform/messagebox.h"

namespace {

Uint8* sdlKeyState() { return SDL_GetKeyState(nullptr); }
void exitWithCode(int code) { std::exit(code); }
// Pointer positions reach the game (and a recording) in picture pixels, whatever the output's size.
int pollPictureEvent(SDL_Event* event) {
  int result = SDL_PollEvent(event);
  if (result && event) mapPointerToPicture(event);
  return result;
}
int waitPictureEvent(SDL_Event* event) {
  int result = SDL_WaitEvent(event);
  if (result && event) mapPointerToPicture(event);
  return result;
}
// The run's own generator (seeded from the clock at start-up) mixed with the moment the game is
// set up, which follows the player's click: no two games start alike.
unsigned freshGameSeed() { return static_cast<unsigned>(std::rand()) ^ SDL_GetTicks(); }

PlatformHooks activeHooks = defaultPlatformHooks();

}  // namespace

PlatformHooks defaultPlatformHooks() {
  PlatformHooks hooks;
  hooks.ticks = SDL_GetTicks;
  hooks.delay = SDL_Delay;
  hooks.keyState = sdlKeyState;
  hooks.pollEvent = pollPictureEvent;
  hooks.waitEvent = waitPictureEvent;
  hooks.present = presentPicture;
  hooks.showMessage = showNativeMessageBox;
  hooks.exitProgram = exitWithCode;
  hooks.gameSeed = freshGameSeed;
  return hooks;
}

void setPlatformHooks(const PlatformHooks& hooks) { activeHooks = hooks; }
void resetPlatformHooks() { activeHooks = defaultPlatformHooks(); }
PlatformHooks currentPlatformHooks() { return activeHooks; }

Uint32 platformTicks() { return activeHooks.ticks(); }
void platformDelay(Uint32 ms) { activeHooks.delay(ms); }
Uint8* platformKeyState() { return activeHooks.keyState(); }
int platformPollEvent(SDL_Event* event) { return activeHooks.pollEvent(event); }
int platformWaitEvent(SDL_Event* event) { return activeHooks.waitEvent(event); }
void platformPresent(SDL_Surface* surface) { activeHooks.present(surface); }
void platformShowMessage(const char* text) { activeHooks.showMessage(text); }

unsigned platformGameSeed() { return activeHooks.gameSeed(); }

void platformExit(int code) {
  activeHooks.exitProgram(code);
  std::exit(code);  // a hook that returns still ends the program
}
