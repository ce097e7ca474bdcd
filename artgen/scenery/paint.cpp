/*
 * These are drawing helpers for the scenery pictures: copying shapes across tile edges, shading a
 * ball, rivets, brick courses and centred labels. Each helper builds its own path and fills or
 * strokes it, so it consumes the current path and leaves its colour as the context's source.
 */
#include "artgen/scenery/paint.h"

void drawWrapped(int width, const std::function<void(double dx)>& draw) {
  // With a width of 1280, a shape drawn at x = -12 is also drawn at 1268, so the part cut off at
  // the left reappears at the right.
  for (int copy = -1; copy <= 1; ++copy) draw(copy * width);
}

void litBall(cairo_t* cr, double x, double y, double radius, const Colour& fill, bool outline) {
  cairo_arc(cr, x, y, radius, 0, 2 * pi);
  // The inner circle is small and sits toward the upper left, so the lightest stop lands there as
  // the highlight.
  cairo_pattern_t* body = cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.4,
                                                      radius * 0.1, x, y, radius);
  Colour lit = shade(fill, 1.25), dark = shade(fill, 0.78);
  addColourStop(body, 0, lit);
  addColourStop(body, 0.6, fill);
  addColourStop(body, 1, dark);
  cairo_set_source(cr, body);
  if (outline) {
    cairo_fill_preserve(cr);
    setColour(cr, style::outline);
    cairo_set_line_width(cr, style::outlineWidth);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_pattern_destroy(body);
}

void rivet(cairo_t* cr, double x, double y, double radius) {
  fillDisc(cr, x, y, radius, style::outline, 0.55);
  cairo_arc(cr, x - radius * 0.3, y - radius * 0.3, radius * 0.45, 0, 2 * pi);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.7);
  cairo_fill(cr);
}

void brickCourses(cairo_t* cr, double x, double y, double w, double h, double brickW,
                  double brickH, const Colour& brick, const Colour& mortar, uint32_t seed) {
  SeededRandom random = SeededRandom::congruential(seed);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  setColour(cr, mortar);
  cairo_paint(cr);
  int row = 0;
  for (double by = y; by < y + h; by += brickH, ++row) {
    // Odd rows start half a brick to the left so the joints stagger, and the clip trims that
    // overhang.
    double start = x - (row % 2 ? brickW / 2 : 0);
    for (double bx = start; bx < x + w; bx += brickW) {
      Colour c = shade(brick, random.range(0.88, 1.1));
      cairo_rectangle(cr, bx + 0.5, by + 0.5, brickW - 1, brickH - 1);
      setColour(cr, c);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void centredText(cairo_t* cr, const char* text, double cx, double baseline, double size,
                 const Colour& c) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  // Subtracting x_bearing centres the inked glyphs rather than the pen origin.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, baseline);
  setColour(cr, c);
  cairo_show_text(cr, text);
}
