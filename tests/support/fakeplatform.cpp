/*
 * Replaces the platform hooks with test versions. The clock moves only when a test sets or
 * advances it, when delay is called, when waitEvent jumps to the next scripted event, or by
 * frameStep on each present. The other hooks read a key-state array, take events from a
 * time-ordered queue of scripted SDL events, log shown messages and turn exit into a thrown
 * ProgramExit. installFakePlatform must run first and resets all this shared state, so tests do
 * not leak into each other; the script functions then queue events that poll and wait hand out
 * once the clock reaches their time.
 */
#include "support/fakeplatform.h"

#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/platform.h"

namespace {

struct ScriptedEvent {
  Uint32 time;
  SDL_Event event;
};

Uint32 clockNow = 0;
Uint32 frameStep = 0;
Uint8 heldKeys[SDLK_LAST];
std::deque<ScriptedEvent> script;
std::vector<std::string> messages;
void (*frameCallback)(int) = nullptr;
int frames = 0;
unsigned seedOfEveryGame = 1;

Uint32 fakeTicks() { return clockNow; }
void fakeDelay(Uint32 ms) { clockNow += ms; }
Uint8* fakeKeyState() { return heldKeys; }

int fakePollEvent(SDL_Event* event) {
  // An event becomes due only once the clock has reached its time; with a null event the call
  // reports a due event without taking it.
  if (script.empty() || script.front().time > clockNow) return 0;
  if (event) {
    *event = script.front().event;
    script.pop_front();
  }
  return 1;
}

int fakeWaitEvent(SDL_Event* event) {
  // With nothing scripted the wait returns 0 instead of blocking; otherwise the clock jumps
  // forward to the next event so that it is due at once.
  if (script.empty()) return 0;
  if (script.front().time > clockNow) clockNow = script.front().time;
  return fakePollEvent(event);
}

void fakePresent(SDL_Surface* surface) {
  SDL_Flip(surface);
  // Each present advances time by frameStep, so setFrameStep lets a loop run with time passing per
  // frame.
  clockNow += frameStep;
  frames++;
  // The callback gets the count after this frame, so the first present passes 1.
  if (frameCallback) frameCallback(frames);
}

void fakeShowMessage(const char* text) { messages.push_back(text); }
// Throwing lets a test catch the exit code instead of the process ending.
void fakeExit(int code) { throw ProgramExit{code}; }
unsigned fakeGameSeed() { return seedOfEveryGame; }

}  // namespace

void installFakePlatform(Uint32 startTime, unsigned seed) {
  clockNow = startTime;
  frameStep = 0;
  std::memset(heldKeys, 0, sizeof heldKeys);
  script.clear();
  messages.clear();
  frameCallback = nullptr;
  frames = 0;
  // Seeds both std::rand and the game random, so every run of a test draws the same numbers.
  std::srand(seed);
  seedGameRandom(seed);
  seedOfEveryGame = seed;
  // Without a window system SDL draws the mouse cursor into the screen where the pointer is, so
  // every test starts with the pointer in the same place (a replay in the window moves it).
  SDL_WarpMouse(0, 0);
  PlatformHooks hooks;
  hooks.ticks = fakeTicks;
  hooks.delay = fakeDelay;
  hooks.keyState = fakeKeyState;
  hooks.pollEvent = fakePollEvent;
  hooks.waitEvent = fakeWaitEvent;
  hooks.present = fakePresent;
  hooks.showMessage = fakeShowMessage;
  hooks.exitProgram = fakeExit;
  hooks.gameSeed = fakeGameSeed;
  setPlatformHooks(hooks);
}

void uninstallFakePlatform() { resetPlatformHooks(); }

void setFakeClock(Uint32 now) { clockNow = now; }
void advanceFakeClock(Uint32 ms) { clockNow += ms; }
Uint32 fakeClock() { return clockNow; }
void setFrameStep(Uint32 ms) { frameStep = ms; }
// key must be below SDLK_LAST, the size of heldKeys.
void holdKey(SDLKey key, bool held) { heldKeys[key] = held ? 1 : 0; }

void scriptEvent(Uint32 atTime, const SDL_Event& event) {
  auto position = script.end();
  while (position != script.begin() && (position - 1)->time > atTime) --position;
  script.insert(position, ScriptedEvent{atTime, event});
}

void scriptKeyPress(Uint32 atTime, SDLKey key, Uint16 unicode) {
  SDL_Event event;
  // Zeroing first leaves every field not set below, such as the key modifiers, at 0.
  std::memset(&event, 0, sizeof event);
  event.type = SDL_KEYDOWN;
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.unicode = unicode;
  scriptEvent(atTime, event);
}

void scriptKeyRelease(Uint32 atTime, SDLKey key) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_KEYUP;
  event.key.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  event.key.keysym.sym = key;
  scriptEvent(atTime, event);
}

void scriptMouseMove(Uint32 atTime, int x, int y) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_MOUSEMOTION;
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = static_cast<Uint16>(x);
  event.motion.y = static_cast<Uint16>(y);
  scriptEvent(atTime, event);
}

void scriptMouseClick(Uint32 atTime, int x, int y, Uint8 button) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  scriptEvent(atTime, event);
}

void scriptQuit(Uint32 atTime) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_QUIT;
  scriptEvent(atTime, event);
}

void setFrameCallback(void (*callback)(int)) { frameCallback = callback; }
int presentedFrames() { return frames; }
const std::vector<std::string>& shownMessages() { return messages; }
