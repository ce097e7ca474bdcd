// The parapet wall layer: brick with pilasters, ivy, torn posters and the entrance sign.
#include "artgen/draw/lighting.h"
#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"

namespace {

// Pilasters start at 90 and repeat every 240 across this 1920 width, giving eight, the last at
// 1770.
const int parapetWidth = 1920, parapetHeight = 50;

// The shaft is 14 wide and runs from y 4 past the bottom edge; the concrete cap, 2 wider on each
// side, is painted afterwards so it covers the shaft's top.
void pilaster(cairo_t* cr, double x) {
  cairo_rectangle(cr, x, 4, 14, parapetHeight);
  paintLit(cr, {0.84, 0.72, 0.58}, light::site);
  cairo_rectangle(cr, x - 2, 0, 18, 6);
  fillAndOutline(cr, style::concrete, 1.3);
}

void entranceSign(cairo_t* cr, double x) {
  // A 40 by 22 board; the white triangle under the word has its tip at y 29, inside the board's
  // bottom at 32.
  roundedRectPath(cr, x, 10, 40, 22, 2);
  fillAndOutline(cr, {0.15, 0.45, 0.25}, 1.4);
  centredText(cr, "EINGANG", x + 20, 19, 6.5, style::white);
  cairo_move_to(cr, x + 15, 22);
  cairo_line_to(cr, x + 25, 22);
  cairo_line_to(cr, x + 20, 29);
  cairo_close_path(cr);
  setColour(cr, style::white);
  cairo_fill(cr);
}

void tornPoster(cairo_t* cr, double x, double w, const Colour& paper, const char* text) {
  // Straight top and a ragged bottom between y 30 and 34; the text sits at y 24, centred on the
  // w-wide sheet.
  cairo_move_to(cr, x, 10);
  cairo_line_to(cr, x + w, 9);
  cairo_line_to(cr, x + w - 1, 32);
  cairo_line_to(cr, x + w * 0.6, 30);
  cairo_line_to(cr, x + w * 0.4, 34);
  cairo_line_to(cr, x + 1, 33);
  cairo_close_path(cr);
  fillAndOutline(cr, paper, 1.1);
  centredText(cr, text, x + w / 2, 24, 7, style::outline);
}

void ivy(cairo_t* cr, double x, uint32_t seed) {
  // The generator is rebuilt from the seed on each call, so one seed repeats the same 26 leaves
  // relative to x, within 16 either side of it.
  SeededRandom random = SeededRandom::congruential(seed);
  for (int i = 0; i < 26; ++i) {
    double lx = x + random.range(-16, 16), ly = random.range(2, 40);
    cairo_arc(cr, lx, ly, random.range(2.2, 3.6), 0, 2 * pi);
    setColour(cr, shade(style::foliage, random.range(0.8, 1.3)));
    cairo_fill(cr);
  }
}

}  // namespace

cairo_surface_t* makeParapetWall() {
  return paintedPicture(parapetWidth, parapetHeight, [&](cairo_t* cr) {
    brickCourses(cr, 0, 5, parapetWidth, parapetHeight - 5, 24, 7, style::brick, mortar, 9);
    // The coping overhangs both edges by 2 and overlaps the brick courses, which start at y 5; the
    // faint band under it darkens y 6 to 8.
    cairo_rectangle(cr, -2, 0, parapetWidth + 4, 6);
    fillAndOutline(cr, style::concrete, 1.4);
    cairo_rectangle(cr, 0, 6, parapetWidth, 2);
    setColour(cr, style::outline, 0.3);
    cairo_fill(cr);
    for (double x = 90; x < parapetWidth; x += 240)
      drawWrapped(parapetWidth, [&](double dx) { pilaster(cr, x + dx); });
    drawWrapped(parapetWidth, [&](double dx) { ivy(cr, 280 + dx, 4); });
    drawWrapped(parapetWidth, [&](double dx) { ivy(cr, 1300 + dx, 5); });
    tornPoster(cr, 640, 46, {0.98, 0.90, 0.55}, "ZIRKUS");
    tornPoster(cr, 1200, 40, {0.75, 0.88, 0.98}, "TANZ!");
    tornPoster(cr, 1880, 34, {0.98, 0.75, 0.65}, "KIRMES");
    entranceSign(cr, 1000);
  });
}
