// Stand-ins for art families that have not joined this tree yet, so the generator builds and
// previews what is there. Each real family's definition replaces its stand-in at link time.
#include "artgen/art.h"

__attribute__((weak)) void registerWalkerArt(ArtBook&) {}
__attribute__((weak)) void registerCastArt(ArtBook&) {}
__attribute__((weak)) void registerSceneryArt(ArtBook&) {}
__attribute__((weak)) void registerInterfaceArt(ArtBook&) {}
__attribute__((weak)) void registerSoundArt(ArtBook&) {}
