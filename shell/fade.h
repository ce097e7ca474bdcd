// Dimming a saved picture onto the screen, channel by channel, for the fades that open and
// close a game.
#pragma once
#include <SDL/SDL.h>

// The colour channels of a 16-bit screen, read again after every change of video mode.
struct ChannelMasks {
  Uint32 red, green, blue;
};
ChannelMasks readChannelMasks(const SDL_Surface* surface);

// One channel value scaled: truncate((value AND mask) x factor) AND mask.
inline Uint32 scaleChannel(Uint32 pixel, Uint32 mask, float factor) {
  return static_cast<Uint32>(static_cast<float>(pixel & mask) * factor) & mask;
}

// Every channel of one pixel scaled.
inline Uint32 scalePixel(Uint32 pixel, const ChannelMasks& masks, float factor) {
  return scaleChannel(pixel, masks.red, factor) | scaleChannel(pixel, masks.green, factor) |
         scaleChannel(pixel, masks.blue, factor);
}

// How a fade step is computed; every way gives exactly scaleChannel on each channel.
enum class FadeMethod {
  fastest,  // eight-wide vector arithmetic where the processor has it, else the tables
  tables,   // two lookup tables per step, on any processor
};

// Copies the 16-bit source onto the 16-bit target of the same size with every channel of
// every pixel scaled by factor.
void fadePicture(SDL_Surface* target, SDL_Surface* source, const ChannelMasks& masks, float factor,
                 FadeMethod method = FadeMethod::fastest);

// A copy of the screen in its own pixel format (the caller frees it).
SDL_Surface* copyOfScreen(SDL_Surface* screenSurface);
