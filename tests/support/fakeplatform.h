// A platform for tests: a clock that moves only when told (or by a fixed step per presented
// frame and by every delay), held keys set by the test, events delivered at scripted times,
// message boxes recorded instead of shown, and an exit that throws ProgramExit.
#pragma once
#include <SDL/SDL.h>

#include <string>
#include <vector>

struct ProgramExit {
  int code;
};

// Installs the fake platform with the clock at startTime and srand(seed); every game set up
// under it starts its random numbers from the same seed.
void installFakePlatform(Uint32 startTime = 1000, unsigned seed = 1);
void uninstallFakePlatform();

void setFakeClock(Uint32 now);
void advanceFakeClock(Uint32 ms);
Uint32 fakeClock();
// Milliseconds the clock moves on every presented frame (0 = only delays and the test move it).
void setFrameStep(Uint32 ms);

void holdKey(SDLKey key, bool held);
// Delivers event once the clock has reached atTime (events keep their order).
void scriptEvent(Uint32 atTime, const SDL_Event& event);
void scriptKeyPress(Uint32 atTime, SDLKey key, Uint16 unicode = 0);
void scriptKeyRelease(Uint32 atTime, SDLKey key);
void scriptMouseMove(Uint32 atTime, int x, int y);
void scriptMouseClick(Uint32 atTime, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
void scriptQuit(Uint32 atTime);
// Called for every presented frame, after the clock step (for tests that act per frame).
void setFrameCallback(void (*callback)(int frameNumber));
int presentedFrames();

const std::vector<std::string>& shownMessages();

// RAII guard for a test body.
struct FakePlatformScope {
  explicit FakePlatformScope(Uint32 startTime = 1000, unsigned seed = 1) {
    installFakePlatform(startTime, seed);
  }
  ~FakePlatformScope() { uninstallFakePlatform(); }
};
