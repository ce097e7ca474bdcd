// The three kinds of sound the generator makes, each registering its own entries.
#pragma once
#include "artgen/art.h"

void registerSoundEffects(ArtBook& book);  // shots, hits, falls, machine, bus, balloon, rooster
void registerVoiceLines(ArtBook& book);    // the hero's spoken hit comments
void registerMusic(ArtBook& book);         // title, work, lunch, results and dirge loops
