/*
 * Turns the archive's next entries into SDL pictures, animation frames and mixer samples, and
 * makes left-right mirror copies of surfaces. Each loader builds the entry name from the asset
 * name, asks the archive for the next entry with that name and gets back its length. The entry's
 * bytes are then in archiveBuffer, so the loaders must be called in the archive's own order. An
 * entry reaches SDL's decoders only after the checks from entrychecks.h accept it. Each failure
 * reports once and adds one to the caller's error count.
 */
#include "assets/loaders.h"

#include <cstdio>

#include "assets/archive.h"
#include "assets/entrychecks.h"
#include "platform/errorbox.h"

namespace {

// Names longer than the buffer are cut short by snprintf, so the archive is then searched for the
// shortened name.
const int entryNameSize = 300;

struct EntryName {
  char text[entryNameSize];
};

EntryName pictureEntry(const char* assetName) {
  EntryName name;
  std::snprintf(name.text, sizeof name.text, "%s.bmp", assetName);
  return name;
}

EntryName frameEntry(const char* assetName, int frame) {
  EntryName name;
  // The frame number is padded to two digits: asset "walk" with frame 3 gives "walk03.bmp", and
  // frame 100 gives "walk100.bmp".
  std::snprintf(name.text, sizeof name.text, "%s%02d.bmp", assetName, frame);
  return name;
}

EntryName sampleEntry(const char* assetName) {
  EntryName name;
  std::snprintf(name.text, sizeof name.text, "%s.wav", assetName);
  return name;
}

// The next entry's length when it carries the name; otherwise reports it missing.
int findEntry(const EntryName& name, int* errors) {
  // A negative length means the entry is missing; callers test that same sign to stop.
  int length = FindNextEntry(name.text);
  if (length < 0) {
    reportError("Couldn't load '%s'.\n", name.text);
    ++*errors;
  }
  return length;
}

void reportUndecodable(const EntryName& name, int* errors) {
  reportError("Couldn't load '%s': %s\n", name.text, SDL_GetError());
  ++*errors;
}

// A read stream over the entry just found; the decoders close it.
SDL_RWops* entryStream(int length) { return SDL_RWFromMem(archiveBuffer, length); }

}  // namespace

void LoadPicture(SDL_Surface** out, const char* assetName, int* errors) {
  EntryName name = pictureEntry(assetName);
  int length = findEntry(name, errors);
  if (length < 0) return;
  SDL_Surface* picture =
      pictureEntryFits(archiveBuffer, length) ? SDL_LoadBMP_RW(entryStream(length), 1) : nullptr;
  if (!picture) {
    reportUndecodable(name, errors);
    return;
  }
  // The shared key colour is mapped into this picture's own pixel format, so a paletted picture
  // and a true-colour picture both match it.
  SDL_SetColorKey(picture, SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, keyRed, keyGreen, keyBlue));
  *out = picture;
}

void LoadFrames(Animation* animation, const char* assetName, int first, int last, int* errors) {
  for (int frame = first; frame <= last; frame++) {
    EntryName name = frameEntry(assetName, frame);
    int length = findEntry(name, errors);
    // A missing or bad frame is skipped and counted, and the loop goes on, so the later frames of
    // the series still load.
    if (length < 0) continue;
    if (!pictureEntryFits(archiveBuffer, length) ||
        animation->LoadBMPFromMemory(archiveBuffer, length) < 0) {
      reportUndecodable(name, errors);
      continue;
    }
    animation->SetColorKey(SDL_SRCCOLORKEY, keyRed, keyGreen, keyBlue);
  }
}

void LoadSample(Mix_Chunk** out, const char* assetName, int soundOn, int* errors) {
  EntryName name = sampleEntry(assetName);
  int length = findEntry(name, errors);
  if (length < 0) return;
  // With sound off the entry is still read, so the archive stays in step with the manifest.
  if (!soundOn) {
    *out = nullptr;
    return;
  }
  *out = sampleEntryFits(archiveBuffer, length) ? Mix_LoadWAV_RW(entryStream(length), 1) : nullptr;
  // With sound off the function has already returned, so a null sample counts as an error only
  // when sound is on.
  if (!*out) reportUndecodable(name, errors);
}

// Column by column with 1-pixel blits; the source's key is off meanwhile so keyed pixels copy too.
SDL_Surface* MirrorSurface(SDL_Surface* source) {
  // Converting to the source's own format gives a copy of the same size and format; every column
  // of it is then overwritten.
  SDL_Surface* copy = SDL_ConvertSurface(source, source->format, 0);
  if (!copy) return nullptr;
  Uint32 keyFlag = source->flags & SDL_SRCCOLORKEY;
  Uint32 key = source->format->colorkey;
  SDL_SetColorKey(copy, keyFlag, key);
  SDL_SetColorKey(source, 0, key);
  for (int column = 0; column < source->w; column++) {
    // With width 4, column 0 lands at x 3 and column 3 lands at x 0; the destination's width and
    // height are left zero because the blit takes its size from the source rectangle.
    SDL_Rect from = {static_cast<Sint16>(column), 0, 1, static_cast<Uint16>(source->h)};
    SDL_Rect to = {static_cast<Sint16>(source->w - 1 - column), 0, 0, 0};
    SDL_UpperBlit(source, &from, copy, &to);
  }
  // The source gets back the flag and key it had before.
  SDL_SetColorKey(source, keyFlag, key);
  return copy;
}
