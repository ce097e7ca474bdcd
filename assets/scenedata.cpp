// The samples and pictures of the loaded scene: filled by its set-up (scene.cpp, actors.cpp,
// layers.cpp), read by the whole game, emptied again when the scene is released.
#include "assets/scene.h"

// Every holder starts null. A loader leaves it null when its entry is missing or sound is off, and
// a release sets it back to null, so readers must accept null at any time.
Mix_Chunk* BGS1 = nullptr;
Mix_Chunk* BGS1A = nullptr;
Mix_Chunk* MSCHSS03 = nullptr;
Mix_Chunk* PSCHUSS = nullptr;
Mix_Chunk* EWEG2 = nullptr;
// The empty braces make every slot null.
Mix_Chunk* screamSamples[3] = {};
Mix_Chunk* MITACH = nullptr;
// These three are declared in scenebuild.h, not scene.h, because only the set-up fills the
// walkers' sound slots with them.
Mix_Chunk* FALL01 = nullptr;
Mix_Chunk* PTREFF = nullptr;
Mix_Chunk* PPRALL2 = nullptr;
Mix_Chunk* TRFFR011 = nullptr;
Mix_Chunk* HNDKLTSC = nullptr;
Mix_Chunk* PQUITS = nullptr;
Mix_Chunk* DAMPF2 = nullptr;
Mix_Chunk* HNDKLTS3 = nullptr;

Mix_Chunk* musicBank[musicBankSize] = {};
// It only points at musicBank[0] and is never freed on its own.
Mix_Chunk* titleMusic = nullptr;
Mix_Chunk* klatscheHitVoices[klatscheVoiceCount] = {};
Mix_Chunk* puempelHitVoices[puempelVoiceCount] = {};
Mix_Chunk* mgHitVoices[mgVoiceCount] = {};
Mix_Chunk* hahnHitVoices[hahnVoiceCount] = {};

SDL_Surface* intro1 = nullptr;
SDL_Surface* startPictures[5] = {};
SDL_Surface* button1 = nullptr;
SDL_Surface* button2 = nullptr;
SDL_Surface* button3 = nullptr;
SDL_Surface* abspann = nullptr;
SDL_Surface* turmklein = nullptr;
SDL_Surface* uhr = nullptr;
SDL_Surface* monometer[4] = {};
SDL_Surface* mkopf1 = nullptr;
SDL_Surface* puempel1 = nullptr;
SDL_Surface* klatsche1 = nullptr;
SDL_Surface* mkopf2 = nullptr;
SDL_Surface* puempel2 = nullptr;
SDL_Surface* klatsche2 = nullptr;
SDL_Surface* maschine = nullptr;
// The picture tables in scene.cpp do not list this or the surfaces below it up to leiter's group;
// the other set-up steps fill them.
SDL_Surface* sonnenmaske = nullptr;
SDL_Surface* sonnenfarbe3 = nullptr;
SDL_Surface* gerueststangen = nullptr;
SDL_Surface* baustelle = nullptr;
SDL_Surface* turm = nullptr;
SDL_Surface* leiter = nullptr;
SDL_Surface* sunWorkSurface = nullptr;
SDL_Surface* scaffoldRight = nullptr;
SDL_Surface* scaffoldLeft = nullptr;
