#include "support/testaudio.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "ui/soundplan.h"

bool openTestMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) return false;
  Mix_AllocateChannels(mixingChannels);
  return true;
}

void closeTestMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
