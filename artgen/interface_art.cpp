/*
 * Adds the font sheets and then the HUD icons to the book.
 */
#include "artgen/interface.h"

void registerInterfaceArt(ArtBook& book) {
  registerFontSheets(book);
  registerHudIcons(book);
}
