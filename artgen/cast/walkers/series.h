// The walkers' picture series, one registration per figure; room.cpp registers them in the
// archive's order.
#pragma once
#include "artgen/core/art.h"

void registerOfficialArt(ArtBook& book);
void registerPoliceArt(ArtBook& book);
