// The three font sheets. Eight cells a row from code 32; the game reads the two small fonts one
// pixel lower for codes up to '@' and two pixels lower from 'A' on, so their glyphs sit that much
// lower in their cells. Each glyph hugs the left of its cell and is no wider than the tightest
// spacing the game prints that font with, so neighbouring characters never touch.
#include <algorithm>
#include <functional>
#include <string>

#include "artgen/interface/interface.h"
#include "artgen/interface/typeface.h"
#include "artgen/draw/shapes.h"
#include "artgen/draw/style.h"

namespace {

const int firstCode = 32;
const int lastDrawnCode = 126;
const int cellsPerRow = 8;
const int sheetRows = 12;
const int spareRowsForShift = 2;
const double minimumSqueeze = 0.72;  // narrower than this and the glyph shrinks as a whole

struct FontSheet {
  const char* entry;
  int cellWidth, cellHeight;
  bool shifted;
  double capHeight;
  double outlineWidth;               // drawn outside the letter shape
  std::function<int(int)> advance;   // pixels between neighbours at the tightest spacing used
  std::function<void(cairo_t*, double top, double baseline)> setFill;
  Colour outlineColour;
  bool gloss;  // a shine across the upper part of each letter
};

int cellShift(const FontSheet& font, int code) { return font.shifted ? (code > 64 ? 2 : 1) : 0; }

// The glyph's outline path in glyph space, baseline at y = 0.
cairo_path_t* glyphPath(cairo_t* cr, const FontSheet& font, int code) {
  cairo_set_font_face(cr, interfaceTypeface());
  cairo_set_font_size(cr, font.capHeight / 0.729);  // DejaVu Sans Bold capitals are 0.729 em
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  char text[2] = {static_cast<char>(code), 0};
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, text);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  return path;
}

// A white shine fading out toward the middle of the letter, inside its shape.
void addGloss(cairo_t* cr, double top, double baseline) {
  cairo_save(cr);
  cairo_clip(cr);
  cairo_pattern_t* shine = cairo_pattern_create_linear(0, top, 0, top + (baseline - top) * 0.5);
  cairo_pattern_add_color_stop_rgba(shine, 0.0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(shine, 0.25, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(shine, 0.6, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(shine, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, shine);
  cairo_paint(cr);
  cairo_pattern_destroy(shine);
  cairo_restore(cr);
}

void drawGlyph(cairo_t* cr, const FontSheet& font, int code, double cellX, double cellY) {
  cairo_path_t* path = glyphPath(cr, font, code);
  cairo_append_path(cr, path);
  double inkLeft, inkTop, inkRight, inkBottom;
  cairo_path_extents(cr, &inkLeft, &inkTop, &inkRight, &inkBottom);
  cairo_new_path(cr);
  if (inkRight <= inkLeft) {
    cairo_path_destroy(path);
    return;
  }

  const double edge = font.outlineWidth + 0.2;  // the outline plus what antialiasing may spill
  const double boxLeft = cellX + edge, boxWidth = font.advance(code) - 1 - 2 * edge;
  const double boxTop = cellY + edge, boxBottom = cellY + font.cellHeight - edge;
  const double inkWidth = inkRight - inkLeft, inkHeight = inkBottom - inkTop;

  double scaleX = std::min(1.0, boxWidth / inkWidth), scaleY = 1.0;
  if (scaleX < minimumSqueeze) scaleY = scaleX / minimumSqueeze;
  if (inkHeight * scaleY > boxBottom - boxTop) {
    scaleY = (boxBottom - boxTop) / inkHeight;
    scaleX = std::min(scaleX, scaleY);
  }
  double baseline = cellY + 1 + font.outlineWidth + font.capHeight;
  double top = baseline + inkTop * scaleY, bottom = baseline + inkBottom * scaleY;
  if (bottom > boxBottom) baseline -= bottom - boxBottom;
  if (top < boxTop) baseline += boxTop - top;
  double left = boxLeft + (boxWidth - inkWidth * scaleX) / 2 - inkLeft * scaleX;

  cairo_save(cr);
  cairo_translate(cr, left, baseline);
  cairo_scale(cr, scaleX, scaleY);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_path_destroy(path);

  setColour(cr, font.outlineColour);
  cairo_set_line_width(cr, 2 * font.outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  font.setFill(cr, baseline - font.capHeight, baseline);
  cairo_fill_preserve(cr);
  if (font.gloss) addGloss(cr, baseline - font.capHeight, baseline);
  cairo_new_path(cr);
}

cairo_surface_t* drawSheet(const FontSheet& font) {
  int height = sheetRows * font.cellHeight + (font.shifted ? spareRowsForShift : 0);
  cairo_surface_t* sheet = newCanvas(cellsPerRow * font.cellWidth, height);
  cairo_t* cr = cairo_create(sheet);
  for (int code = firstCode; code <= lastDrawnCode; code++) {
    int column = (code - firstCode) % cellsPerRow, row = (code - firstCode) / cellsPerRow;
    drawGlyph(cr, font, code, column * font.cellWidth, row * font.cellHeight + cellShift(font, code));
  }
  cairo_destroy(cr);
  return sheet;
}

// Warm arcade lettering: light yellow at the top through gold to orange-red at the baseline,
// with a gloss on the upper half.
void scoreFill(cairo_t* cr, double top, double baseline) {
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, baseline);
  cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.00, 0.98, 0.62);
  cairo_pattern_add_color_stop_rgb(fill, 0.45, 1.00, 0.80, 0.10);
  cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.93, 0.33, 0.07);
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
}

void smallColourFill(cairo_t* cr, double top, double baseline) {
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, baseline);
  cairo_pattern_add_color_stop_rgb(fill, 0.0, 1.00, 1.00, 0.80);
  cairo_pattern_add_color_stop_rgb(fill, 0.5, 0.55, 0.95, 1.00);
  cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.15, 0.60, 1.00);
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
}

void whiteFill(cairo_t* cr, double, double) { setColour(cr, style::white); }

bool isDigit(int code) { return code >= '0' && code <= '9'; }

// The HUD prints digits, colons, blanks and '%' in this font, 10 and 11 pixels apart; its
// letters never share a line with them and get the room of the other small font.
int miniAdvance(int code) {
  if (code == '%') return 11;
  return isDigit(code) || code == ':' || code == ' ' ? 10 : 14;
}

const FontSheet scoreFont = {"fontbuntklein.bmp", 39, 33, false, 21, 2.5,
                             [](int code) { return isDigit(code) ? 21 : 29; }, scoreFill, style::outline, true};
const FontSheet colourMini = {"fontbuntmini.bmp", 19, 16, true, 11, 1.1, miniAdvance, smallColourFill,
                              style::outline, false};
const FontSheet blackWhiteMini = {"fontswmini.bmp", 19, 16, true, 11, 1.2, [](int) { return 14; }, whiteFill,
                                  style::black, false};

}  // namespace

void registerFontSheets(ArtBook& book) {
  for (const FontSheet* font : {&scoreFont, &colourMini, &blackWhiteMini})
    book.picture(font->entry, [font] { return drawSheet(*font); });
}
