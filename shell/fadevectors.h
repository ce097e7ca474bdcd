// The fade's vector path: the channel formula on many pixels at once, on processors that have
// the vector unit for it (AVX2 on the desktop's x86-64).
#pragma once
#include <SDL/SDL.h>

#include "shell/fade.h"

// Fades as fadePicture does, bit for bit; false, with nothing done, where this build or this
// processor has no vector path (the caller then uses the tables).
bool fadeByVectors(SDL_Surface* target, const SDL_Surface* source, int width, int height,
                   const ChannelMasks& masks, float factor);
