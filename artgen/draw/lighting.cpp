/*
 * Lights a filled part in two passes over the same path: the flat colour first, then a linear
 * gradient from highlight to shade across the part's extents, then an optional outline. The
 * gradient's direction is taken from the path, so the path must be built before paintLit is
 * called.
 */
#include "artgen/draw/lighting.h"

namespace {

// The light's gradient from the lit corner of the current path to the far one.
cairo_pattern_t* gradientAcross(cairo_t* cr, const Light& light) {
  double x0, y0, x1, y1;
  if (light.span == Light::Span::filledArea) {
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  } else {
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  }
  // Setting x1 to x0 makes the gradient run straight down from top to bottom instead of
  // diagonally.
  if (light.fromAbove) x1 = x0;
  cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
  addColourStop(gradient, 0, style::white, light.highlight);
  addColourStop(gradient, light.highlightEnd, style::white, 0);
  // Between the highlight's end and 0.6, the part shows its flat colour; the shade builds up only
  // over the last 40 percent.
  addColourStop(gradient, 0.6, style::black, 0);
  addColourStop(gradient, 1, light.shade, light.shadeAlpha);
  return gradient;
}

}  // namespace

void paintLit(cairo_t* cr, const Colour& fill, const Light& light, double outline) {
  cairo_pattern_t* gradient = gradientAcross(cr, light);
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  if (outline > 0) {
    setColour(cr, style::outline);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  // Clears the path when no outline was stroked, so the path is used up either way.
  cairo_new_path(cr);
}
