// The frame as a PNG file, for looking at it.
#pragma once
#include <SDL/SDL.h>

#include <string>

// Writes picture to path as PNG; false with nothing written when it cannot.
bool writePng(SDL_Surface* picture, const std::string& path);
