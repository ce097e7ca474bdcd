/*
 * Registers the font sheets, then the HUD icons, into one book.
 */
#include "artgen/interface/interface.h"
#include "artgen/rooms.h"

void registerInterfaceArt(ArtBook& book) {
  registerFontSheets(book);
  registerHudIcons(book);
}
