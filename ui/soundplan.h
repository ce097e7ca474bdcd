// Every kind of sound has its own mixing channel, so a new sound cuts off only its own kind.
#pragma once
#include <SDL/SDL_mixer.h>

#include "state/gamenumbers.h"

// The music's volume on the results screen.
const int resultsMusicVolume = 100;

// Volume plans of toggleSound.
const int soundModeMenu = 0;     // title menu, fade-in and slide
const int soundModeGame = 1;     // game in progress
const int soundModeResults = 2;  // fade-out and results screen

// Plays sample on channel once (null samples play nothing).
void playSoundOnce(int channel, Mix_Chunk* sample);
// Plays sample on channel, looping without end.
void playLooping(int channel, Mix_Chunk* sample);
// F11: mutes every channel, or turns sound on with the volumes of the mode.
void toggleSound(int mode);
// Volumes of a game in progress: music 32, jingles 100, hero 64.
void setGameVolumes();
void setAllVolumes(int volume);
// Halts channels 0 to 11 one after the other.
void haltAllChannels();
