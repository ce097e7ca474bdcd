/*
 * Copies a saved 16-bit picture onto a surface with every channel scaled, taking either the vector
 * path or two lookup tables. The tables split a pixel at a bit that no channel straddles, so
 * scaling the high and low parts separately and ORing them gives exactly scalePixel. They are
 * rebuilt on every call for the new factor, in static storage kept between calls.
 */
#include "shell/fade.h"

#include <vector>

#include "shell/fadevectors.h"

namespace {

// Pixels are scaled through two tables, one for the bits above `split` and one for those below;
// the split lies on a channel boundary so that no channel is cut in two.
struct FadeTables {
  int split = 0;
  std::vector<Uint16> high;
  std::vector<Uint16> low;
};

// The lowest bit of the lowest channel above bit 0: every channel lies wholly above or below it.
int channelBoundary(const ChannelMasks& masks) {
  const Uint32 all[3] = {masks.red, masks.green, masks.blue};
  // 16 when no mask qualifies: the high table then has one entry and the low table covers all
  // 65,536 pixel values.
  int best = 16;
  for (Uint32 mask : all) {
    // A mask starting at bit 0 leaves nothing below it to split off, and ctz of 0 is undefined.
    if (mask == 0 || (mask & 1)) continue;
    // For masks 0xF800, 0x07E0, 0x001F, green gives 5 with below 0x1F, which only blue touches, so
    // the split is 5. Red's 11 is also clean but larger.
    int lowest = __builtin_ctz(mask);
    Uint32 below = (1u << lowest) - 1;
    bool clean = true;
    for (Uint32 other : all) {
      if ((other & below) && (other & ~below)) clean = false;
    }
    if (clean && lowest < best) best = lowest;
  }
  return best;
}

void buildTables(FadeTables& tables, const ChannelMasks& masks, float factor) {
  tables.split = channelBoundary(masks);
  // With split 5 this is 2,048 high entries and 32 low ones, instead of one table of 65,536.
  tables.high.resize(size_t(1) << (16 - tables.split));
  tables.low.resize(size_t(1) << tables.split);
  for (size_t i = 0; i < tables.high.size(); i++) {
    tables.high[i] = static_cast<Uint16>(scalePixel(Uint32(i) << tables.split, masks, factor));
  }
  for (size_t i = 0; i < tables.low.size(); i++) {
    tables.low[i] = static_cast<Uint16>(scalePixel(Uint32(i), masks, factor));
  }
}

const Uint16* rowOf(const SDL_Surface* surface, int y) {
  return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
}

Uint16* rowOf(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

void fadeByTables(SDL_Surface* target, const SDL_Surface* source, int width, int height,
                  const ChannelMasks& masks, float factor) {
  static FadeTables tables;
  buildTables(tables, masks, factor);
  const Uint16* high = tables.high.data();
  const Uint16* low = tables.low.data();
  const int split = tables.split;
  const Uint32 lowMask = (1u << split) - 1;
  for (int y = 0; y < height; y++) {
    const Uint16* from = rowOf(source, y);
    Uint16* to = rowOf(target, y);
    for (int x = 0; x < width; x++) {
      Uint32 pixel = from[x];
      // The high entry holds the scaled channels above split and the low entry those below, so
      // their OR equals scalePixel(pixel).
      to[x] = high[pixel >> split] | low[pixel & lowMask];
    }
  }
}

}  // namespace

ChannelMasks readChannelMasks(const SDL_Surface* surface) {
  return ChannelMasks{surface->format->Rmask, surface->format->Gmask, surface->format->Bmask};
}

void fadePicture(SDL_Surface* target, SDL_Surface* source, const ChannelMasks& masks, float factor,
                 FadeMethod method) {
  // Anything but two non-null 16-bit surfaces is ignored, because both paths read and write Uint16
  // pixels.
  if (!target || !source || target->format->BytesPerPixel != 2 || source->format->BytesPerPixel != 2)
    return;
  // The overlap of the two sizes, so neither surface is touched past its edge.
  int width = target->w < source->w ? target->w : source->w;
  int height = target->h < source->h ? target->h : source->h;
  SDL_LockSurface(target);
  SDL_LockSurface(source);
  bool done = method == FadeMethod::fastest && fadeByVectors(target, source, width, height, masks, factor);
  if (!done) fadeByTables(target, source, width, height, masks, factor);
  SDL_UnlockSurface(source);
  SDL_UnlockSurface(target);
}

SDL_Surface* copyOfScreen(SDL_Surface* screenSurface) {
  return SDL_ConvertSurface(screenSurface, screenSurface->format, SDL_SWSURFACE);
}
