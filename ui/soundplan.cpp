#include "ui/soundplan.h"

#include "platform/window.h"

namespace {

const int fullVolume = MIX_MAX_VOLUME;
const int gameMusicVolume = 32;
const int gameJingleVolume = 100;
const int gameHeroVolume = 64;

// Without an open mixer every mixer call is skipped: SDL_mixer divides by its channel
// count in some of them, which is zero before Mix_OpenAudio.
bool mixerIsOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

void play(int channel, Mix_Chunk* sample, int loops) {
  if (!sample || !mixerIsOpen()) return;
  Mix_PlayChannel(channel, sample, loops);
}

void setVolumesOfMode(int mode) {
  setAllVolumes(fullVolume);
  if (mode == soundModeGame) setGameVolumes();
  if (mode == soundModeResults) Mix_Volume(channelMusic, resultsMusicVolume);
}

}  // namespace

void playSoundOnce(int channel, Mix_Chunk* sample) { play(channel, sample, 0); }

void playLooping(int channel, Mix_Chunk* sample) { play(channel, sample, -1); }

// Sound counts as on while channel 0 is audible, whatever the flag says.
void toggleSound(int mode) {
  if (!mixerIsOpen()) return;
  if (Mix_Volume(channelMusic, -1) != 0) {
    setAllVolumes(0);
    soundOn = 0;
    return;
  }
  setVolumesOfMode(mode);
  soundOn = 1;
}

void setGameVolumes() {
  if (!mixerIsOpen()) return;
  Mix_Volume(channelMusic, gameMusicVolume);
  Mix_Volume(channelJingle, gameJingleVolume);
  Mix_Volume(channelHero, gameHeroVolume);
}

void setAllVolumes(int volume) {
  if (!mixerIsOpen()) return;
  for (int channel = 0; channel < mixingChannels; channel++) Mix_Volume(channel, volume);
}

void haltAllChannels() {
  if (!mixerIsOpen()) return;
  for (int channel = 0; channel < mixingChannels; channel++) Mix_HaltChannel(channel);
}
