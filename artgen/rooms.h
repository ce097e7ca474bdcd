// The rooms of the generator and the entries each one registers. The families group rooms the
// way the generator and the tests ask for them.
#pragma once
#include "artgen/core/art.h"

// One register function per room.
void registerCastFigures(ArtBook& book);   // cast/: the hero, bus, balloon, rooster and vulture
void registerWalkerArt(ArtBook& book);     // cast/walkers/: the official and the two policemen
void registerScreens(ArtBook& book);       // screens/: the intro, the title menu and the closing picture
void registerSceneryArt(ArtBook& book);    // scenery/: layers, building, machine, sun, ladders
void registerInterfaceArt(ArtBook& book);  // interface/: fonts and HUD icons
void registerSoundEffects(ArtBook& book);  // sound/: shots, hits, falls, machine, bus, balloon, rooster
void registerVoiceLines(ArtBook& book);    // voice/: the hero's spoken hit comments
void registerMusic(ArtBook& book);         // music/: title, work, lunch, results and dirge loops

// The families of more than one room.
void registerCastArt(ArtBook& book);   // the cast and the screens they appear on
void registerSoundArt(ArtBook& book);  // effects, voice lines and music
