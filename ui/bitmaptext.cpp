#include "ui/bitmaptext.h"

#include "assets/scene.h"

namespace {

// The two small fonts keep their glyphs a little lower in their cells.
int cellShift(const BitmapFont* font, int code) {
  if (font != fontbuntmini && font != fontswmini) return 0;
  return code > '@' ? 2 : 1;
}

}  // namespace

int drawText(SDL_Surface* target, int x, int y, const char* text, const BitmapFont* font,
             Sint32 spacing) {
  int index = 0;
  for (; text[index] != '\0'; index++) {
    int code = static_cast<signed char>(text[index]);
    // Truncating division and remainder: codes outside 32..127 land outside the sheet.
    int column = (code - 32) % 8;
    int row = (code - 32) / 8;
    int sourceX = column * font->glyphWidth;
    int sourceY = row * font->glyphHeight + cellShift(font, code);
    int targetX = x + index * (font->glyphWidth + spacing);
    // Clip the cell to the sheet by hand: SDL_Rect cannot hold negative sizes.
    int left = sourceX < 0 ? -sourceX : 0;
    int top = sourceY < 0 ? -sourceY : 0;
    int width = font->glyphWidth - left;
    int height = font->glyphHeight - top;
    if (width <= 0 || height <= 0 || !font->sheet) continue;
    SDL_Rect source = {static_cast<Sint16>(sourceX + left), static_cast<Sint16>(sourceY + top),
                       static_cast<Uint16>(width), static_cast<Uint16>(height)};
    SDL_Rect destination = {static_cast<Sint16>(targetX + left), static_cast<Sint16>(y + top), 0, 0};
    SDL_UpperBlit(font->sheet, &source, target, &destination);
  }
  return index;
}
