/*
 * Bundles the room register calls into the cast and sound families.
 */
#include "artgen/rooms.h"

void registerCastArt(ArtBook& book) {
  registerCastFigures(book);
  registerScreens(book);
}

void registerSoundArt(ArtBook& book) {
  registerSoundEffects(book);
  registerVoiceLines(book);
  registerMusic(book);
}
