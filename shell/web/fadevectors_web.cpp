#include "shell/fadevectors.h"

// The fade's vector path is written for the desktop's AVX2 and has no WebAssembly twin yet: the
// page fades by the tables, to the same bits. (WebAssembly's 128-bit SIMD is there to use: the
// door's blits are built with -msimd128.)
bool fadeByVectors(SDL_Surface*, const SDL_Surface*, int, int, const ChannelMasks&, float) { return false; }
