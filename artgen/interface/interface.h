// The interface family: the three bitmap fonts and the HUD icons.
#pragma once
#include "artgen/core/art.h"

void registerFontSheets(ArtBook& book);
void registerHudIcons(ArtBook& book);
