/*
 * Implements the shared drawing primitives. The path builders only add sub-paths to whatever is
 * already there. The disc and line helpers clear the path first, set colour and width, and use the
 * path up. strokeOutlined and fillAndOutline work on a path the caller has built.
 */
#include "artgen/draw/shapes.h"

#include <cmath>

cairo_surface_t* newCanvas(int width, int height) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

void openEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(cr);
  // Only the arc's coordinates are scaled, and the matrix is restored before any stroke. This
  // makes a unit circle into the ellipse while the pen width stays unstretched.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_restore(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  openEllipsePath(cr, cx, cy, rx, ry);
  cairo_close_path(cr);
}

void fillDisc(cairo_t* cr, double x, double y, double radius, const Colour& c, double alpha) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * pi);
  setColour(cr, c, alpha);
  cairo_fill(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Colour& c,
                double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void strokeOutlined(cairo_t* cr, const Colour& fill, double width, double outerWidth) {
  setColour(cr, style::outline);
  cairo_set_line_width(cr, outerWidth);
  // The path is kept for the narrower stroke on top. With widths 1.2 and 2.6, 0.7 of outline shows
  // on each side.
  cairo_stroke_preserve(cr);
  setColour(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double x, double y, double radius, double turn) {
  for (int i = 0; i < 10; ++i) {
    // There are ten vertices, pi/5 apart. Even ones sit at full radius and odd ones at 0.45 of it.
    // Subtracting pi/2 puts i = 0 straight up, because y grows downward.
    double a = turn + i * pi / 5 - pi / 2, d = i % 2 ? radius * 0.45 : radius;
    if (i == 0) {
      cairo_move_to(cr, x + std::cos(a) * d, y + std::sin(a) * d);
    } else {
      cairo_line_to(cr, x + std::cos(a) * d, y + std::sin(a) * d);
    }
  }
  cairo_close_path(cr);
}
