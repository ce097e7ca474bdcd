// Starting and stopping SDL 1.2's parts, its error message and its clock (SDL.c, SDL_error.c and
// the timer of SDL 1.2).
#include <cstdarg>
#include <cstdio>

#include "door.h"

namespace door {

bool videoUp = false;

}  // namespace door

using namespace door;

namespace {

char errorCopy[1024];
Uint32 initialised = 0;

}  // namespace

extern "C" {

// --- Errors and time ------------------------------------------------------------
char* Door_GetError(void) {
  std::snprintf(errorCopy, sizeof errorCopy, "%s", door2_get_error());
  return errorCopy;
}

void Door_SetError(const char* fmt, ...) {
  char message[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(message, sizeof message, fmt, args);
  va_end(args);
  door2_set_error(message);
}

void Door_ClearError(void) { door2_set_error(""); }
Uint32 Door_GetTicks(void) { return door2_ticks(); }
void Door_Delay(Uint32 ms) { door2_delay(ms); }

// --- Initialisation -------------------------------------------------------------
int Door_InitSubSystem(Uint32 flags) {
  Uint32 wanted = flags & (SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO);
  if (door2_init(wanted & ~SDL_INIT_AUDIO) < 0) return -1;
  if ((wanted & SDL_INIT_AUDIO) && door2_init(SDL_INIT_AUDIO) < 0) {
    // SDL 1.2 starts its audio part even with no sound device; only
    // opening the device fails then (Mix_OpenAudio).
    Door_SetError("No available audio device");
  }
  if (wanted & SDL_INIT_VIDEO) {
    if (!videoUp) resetInput();
    videoUp = true;
  }
  initialised |= wanted;
  return 0;
}

int Door_Init(Uint32 flags) {
  Door_ClearError();
  return Door_InitSubSystem(flags);
}

void Door_QuitSubSystem(Uint32 flags) {
  Uint32 going = flags & initialised;
  if (going & SDL_INIT_VIDEO) {
    dropScreen();
    if (currentCursor) currentCursor = nullptr;
    videoUp = false;
    resetInput();
  }
  door2_quit_subsystem(going & (SDL_INIT_AUDIO | SDL_INIT_VIDEO));
  initialised &= ~going;
}

Uint32 Door_WasInit(Uint32 flags) {
  if (!flags) flags = SDL_INIT_EVERYTHING;
  return initialised & flags;
}

void Door_Quit(void) {
  dropScreen();
  currentCursor = nullptr;
  videoUp = false;
  resetInput();
  initialised = 0;
  door2_quit();
}

}  // extern "C"
