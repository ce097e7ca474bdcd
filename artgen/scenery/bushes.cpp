// The bushes in front: dark shrubs, cones, a barrier and rubble, dimmed where the HUD sits.
#include "artgen/draw/lighting.h"
#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"

namespace {

const int bushWidth = 1600, bushHeight = 55;

const Colour darkFoliage = {0.10, 0.30, 0.12};

// Puffs are spaced evenly from x to x + w, w / 12 + 2 of them: w 120 gives 12, and any w from 0 up
// gives at least 2, keeping puffs − 1 above zero. The first pass lays dark rims and the second the
// lit foliage, both from one seeded sequence.
void bush(cairo_t* cr, double x, double w, double top, uint32_t seed) {
  SeededRandom random = SeededRandom::congruential(seed);
  int puffs = static_cast<int>(w / 12) + 2;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < puffs; ++i) {
      double px = x + w * i / (puffs - 1);
      double r = random.range(8, 13);
      // Odd puffs rise 3 pixels for an uneven top.
      double py = top + r + random.range(0, 4) - (i % 2) * 3;
      if (pass == 0) {
        fillDisc(cr, px, py, r + 1.6, style::outline);
      } else {
        litBall(cr, px, py, r, shade(darkFoliage, random.range(0.95, 1.35)), false);
      }
    }
}

// The cone body runs from y 4 to 24 with a white band, standing on a 22-wide base.
void trafficCone(cairo_t* cr, double x) {
  cairo_move_to(cr, x - 8, 24);
  cairo_line_to(cr, x - 2, 4);
  cairo_line_to(cr, x + 2, 4);
  cairo_line_to(cr, x + 8, 24);
  cairo_close_path(cr);
  paintLit(cr, {0.95, 0.42, 0.10}, light::site);
  cairo_rectangle(cr, x - 5, 12, 10, 4);
  setColour(cr, style::white);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 11, 24, 22, 4);
  fillAndOutline(cr, {0.85, 0.35, 0.08}, 1.3);
}

// Two A-frame legs, then a white board whose red diagonal stripes are clipped to it; save and
// restore drop the clip before the board outline is stroked again over the stripe ends.
void barrier(cairo_t* cr, double x) {
  for (double lx : {x + 4, x + 52}) {
    cairo_move_to(cr, lx - 5, 30);
    cairo_line_to(cr, lx, 6);
    cairo_line_to(cr, lx + 5, 30);
    setColour(cr, style::outline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, x - 2, 6, 60, 7);
  fillAndOutline(cr, style::white, 1.4);
  cairo_save(cr);
  cairo_rectangle(cr, x - 2, 6, 60, 7);
  cairo_clip(cr);
  for (double sx = x - 2; sx < x + 60; sx += 12) {
    cairo_move_to(cr, sx, 13);
    cairo_line_to(cr, sx + 6, 6);
    cairo_line_to(cr, sx + 12, 6);
    cairo_line_to(cr, sx + 6, 13);
    cairo_close_path(cr);
    setColour(cr, style::balloonRed);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_rectangle(cr, x - 2, 6, 60, 7);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, x + 28, 3, 3, 0, 2 * pi);  // the blinking warning lamp
  fillAndOutline(cr, {1.0, 0.75, 0.15}, 1.2);
}

void rubbleHeap(cairo_t* cr, double x) {
  // Seeded from the heap's x, so each x gives its own fixed pile of ten four-sided stones.
  SeededRandom random = SeededRandom::congruential(static_cast<uint32_t>(x) + 1);
  for (int i = 0; i < 10; ++i) {
    double rx = x + random.range(0, 40), ry = random.range(10, 20);
    cairo_move_to(cr, rx, ry);
    cairo_rel_line_to(cr, random.range(5, 10), random.range(-3, 1));
    cairo_rel_line_to(cr, random.range(0, 4), random.range(5, 9));
    cairo_rel_line_to(cr, random.range(-10, -6), random.range(0, 3));
    cairo_close_path(cr);
    // Each stone is brick or concrete by a coin flip, shaded to 75%.
    fillAndOutline(cr, shade(random.below(2) ? style::brickDark : style::concrete, 0.75), 1.2);
  }
}

}  // namespace

cairo_surface_t* makeBushes() {
  return paintedPicture(bushWidth, bushHeight, [&](cairo_t* cr) {
    // Dark ground from y 16 down, behind everything else.
    cairo_rectangle(cr, 0, 16, bushWidth, bushHeight - 16);
    setColour(cr, {0.14, 0.18, 0.12});
    cairo_fill(cr);
    // Each row is the left x, width and top of one bush.
    const double bushes[][3] = {{0, 120, 4},   {170, 90, 8},   {330, 150, 2},  {560, 70, 10},
                                {700, 130, 5}, {900, 110, 3},  {1080, 90, 9},  {1240, 140, 6},
                                {1440, 100, 7}};
    // Seeds 30 to 38, one per bush in order.
    uint32_t seed = 30;
    for (auto& b : bushes) {
      drawWrapped(bushWidth, [&](double dx) { bush(cr, b[0] + dx, b[1], b[2], seed); });
      ++seed;
    }
    drawWrapped(bushWidth, [&](double dx) { trafficCone(cr, 290 + dx); });
    drawWrapped(bushWidth, [&](double dx) { barrier(cr, 480 + dx); });
    drawWrapped(bushWidth, [&](double dx) { rubbleHeap(cr, 840 + dx); });
    drawWrapped(bushWidth, [&](double dx) { trafficCone(cr, 1380 + dx); });
    drawWrapped(bushWidth, [&](double dx) { rubbleHeap(cr, 1560 + dx); });
    // the score and gauges sit on the lower rows, so dim everything there
    cairo_pattern_t* dim = cairo_pattern_create_linear(0, 6, 0, 16);
    // Alpha rises from 0 at y 6 to 0.45 at y 16 and cairo's default pad extend keeps 0.45 below;
    // ATOP paints only where something is drawn and leaves alpha as it is, so transparent areas
    // stay transparent.
    cairo_pattern_add_color_stop_rgba(dim, 0, 0.05, 0.08, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(dim, 1, 0.05, 0.08, 0.05, 0.45);
    cairo_rectangle(cr, 0, 6, bushWidth, bushHeight - 6);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source(cr, dim);
    cairo_fill(cr);
    cairo_pattern_destroy(dim);
  });
}
