// Turning the archive's next entry into a picture, frames of an Animation or a sample.
// Each failure shows one error box, counts one error and lets set-up carry on. An entry goes to
// SDL's decoders only once it has passed the checks of assets/entrychecks.h.
#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "sprite/animation.h"

// The colour every picture of the game treats as transparent.
const Uint8 keyRed = 252, keyGreen = 0, keyBlue = 252;

void LoadPicture(SDL_Surface** out, const char* assetName, int* errors);
void LoadFrames(Animation* animation, const char* assetName, int first, int last, int* errors);
void LoadSample(Mix_Chunk** out, const char* assetName, int soundOn, int* errors);
// A new left-right mirror image of source, same format, palette and colour key.
SDL_Surface* MirrorSurface(SDL_Surface* source);
