#include "shell/fadevectors.h"

// The web build has no vector path (WebAssembly's SIMD would need a module every browser runs
// with it): the tables fade, to the same bits.
bool fadeByVectors(SDL_Surface*, const SDL_Surface*, int, int, const ChannelMasks&, float) { return false; }
