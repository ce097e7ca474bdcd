#include "support/testaudio.h"

#include <SDL/SDL.h>
#include <cstdlib>
#include <SDL/SDL_mixer.h>

#include "ui/soundplan.h"

// Tests never play on a real device; the dummy driver is used unless the caller chose one.
bool openTestMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) return false;
  Mix_AllocateChannels(mixingChannels);
  return true;
}

void closeTestMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
