// The game's few doors to the outside world: the clock, the held keys, the event queue, the
// seed of a game's random numbers, the error dialog and the end of the program. In the game
// they are SDL and the C library; tests swap in a clock they advance themselves and scripted
// input, and a recorded game is played again by answering them from its recording.
#pragma once
#include <SDL/SDL.h>

struct PlatformHooks {
  Uint32 (*ticks)();                   // milliseconds since start (SDL_GetTicks)
  void (*delay)(Uint32 ms);            // wait (SDL_Delay)
  Uint8* (*keyState)();                // held keys indexed by SDLKey (SDL_GetKeyState)
  int (*pollEvent)(SDL_Event* event);  // next queued event, 0 when none (SDL_PollEvent)
  int (*waitEvent)(SDL_Event* event);  // blocks for the next event, 0 on failure (SDL_WaitEvent)
  void (*present)(SDL_Surface* surface);  // show the finished picture (scaled on the output)
  void (*showMessage)(const char* text);  // modal "ERROR MESSAGE" box
  void (*exitProgram)(int code);       // ends the program; must not return
  unsigned (*gameSeed)();              // a fresh seed for the next game's random numbers
};

// The production hooks (SDL, the X11 message box, exit).
PlatformHooks defaultPlatformHooks();
// Replaces the hooks; tests install theirs and restore the defaults afterwards.
void setPlatformHooks(const PlatformHooks& hooks);
void resetPlatformHooks();
// The hooks active now (a recording or a replay wraps them).
PlatformHooks currentPlatformHooks();

Uint32 platformTicks();
void platformDelay(Uint32 ms);
Uint8* platformKeyState();
int platformPollEvent(SDL_Event* event);
int platformWaitEvent(SDL_Event* event);
void platformPresent(SDL_Surface* surface);
void platformShowMessage(const char* text);
[[noreturn]] void platformExit(int code);
unsigned platformGameSeed();

// The game's random numbers: the generator of the GNU C library's rand() (random.c's additive
// feedback generator), computed here so that every build draws the same numbers from a seed
// whatever C library it runs on; cut to 0..32767 so that "random mod n" means the same everywhere.
int gameRandom();
// Starts the generator afresh; every game does so at its set-up, so that the numbers drawn
// before it (and how many) never change the game.
void seedGameRandom(unsigned seed);
