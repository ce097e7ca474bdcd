// The walkers' room: the two policemen's series, then the official's. Their frames are made by
// frames.cpp, which knows nothing of the figures' series.
#include "artgen/cast/walkers/series.h"
#include "artgen/rooms.h"

void registerWalkerArt(ArtBook& book) {
  registerPoliceArt(book);
  registerOfficialArt(book);
}
