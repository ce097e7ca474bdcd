/*
 * Registers the generated sounds into one book: effects first, then voice lines, then music.
 */
#include "artgen/art.h"
#include "artgen/sound_families.h"

void registerSoundArt(ArtBook& book) {
  registerSoundEffects(book);
  registerVoiceLines(book);
  registerMusic(book);
}
