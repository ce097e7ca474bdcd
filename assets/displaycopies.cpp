#include "assets/displaycopies.h"

#include <unordered_map>

#include "platform/window.h"

namespace {

// Original picture to its copy. Like the scene the copies live until the program ends, so the
// map that owns them is never destroyed.
std::unordered_map<SDL_Surface*, SDL_Surface*>& copies = *new std::unordered_map<SDL_Surface*, SDL_Surface*>;
SDL_PixelFormat copiesFormat;  // the screen format the copies were made for

bool sameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BitsPerPixel == b.BitsPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
         a.Bmask == b.Bmask;
}

Uint32 pixelOf(const SDL_Surface* surface, int x, int y) {
  const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  switch (surface->format->BytesPerPixel) {
    case 1: return row[x];
    case 2: return reinterpret_cast<const Uint16*>(row)[x];
    case 4: return reinterpret_cast<const Uint32*>(row)[x];
  }
  return 0;
}

enum class Keying { none, some, differs };

// The copy is usable only if exactly the original's key pixels come out transparent: a
// palette colour that lands on the key's value in the screen format would vanish.
Keying compareKeys(SDL_Surface* original, SDL_Surface* copy) {
  bool originalKeyed = original->flags & SDL_SRCCOLORKEY, copyKeyed = copy->flags & SDL_SRCCOLORKEY;
  if (!originalKeyed) return copyKeyed ? Keying::differs : Keying::none;
  if (!copyKeyed) return Keying::differs;
  Uint32 originalKey = original->format->colorkey, copyKey = copy->format->colorkey;
  bool anyKeyed = false;
  for (int y = 0; y < original->h; y++) {
    for (int x = 0; x < original->w; x++) {
      bool keyed = pixelOf(original, x, y) == originalKey;
      if (keyed != (pixelOf(copy, x, y) == copyKey)) return Keying::differs;
      anyKeyed = anyKeyed || keyed;
    }
  }
  return anyKeyed ? Keying::some : Keying::none;
}

SDL_Surface* makeCopy(SDL_Surface* picture) {
  if (picture->format->BytesPerPixel != 1 || SDL_MUSTLOCK(picture)) return picture;
  SDL_Surface* copy = SDL_ConvertSurface(picture, screen->format, SDL_SWSURFACE);
  if (!copy) return picture;
  switch (compareKeys(picture, copy)) {
    case Keying::differs: SDL_FreeSurface(copy); return picture;
    case Keying::some: SDL_SetColorKey(copy, SDL_SRCCOLORKEY | SDL_RLEACCEL, copy->format->colorkey); break;
    case Keying::none: SDL_SetColorKey(copy, 0, 0); break;  // nothing to skip: rows are copied whole
  }
  return copy;
}

}  // namespace

SDL_Surface* displayCopy(SDL_Surface* picture) {
  if (!picture || !screen) return picture;
  if (!copies.empty() && !sameFormat(copiesFormat, *screen->format)) releaseDisplayCopies();
  auto found = copies.find(picture);
  if (found != copies.end()) return found->second;
  copiesFormat = *screen->format;
  SDL_Surface* copy = makeCopy(picture);
  copies[picture] = copy;
  return copy;
}

void releaseDisplayCopies() {
  for (auto& entry : copies) {
    if (entry.second != entry.first) SDL_FreeSurface(entry.second);
  }
  copies.clear();
}
