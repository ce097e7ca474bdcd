// Path and stroke primitives that every family of pictures draws with: the canvas, round
// shapes and plain lines. Each family keeps its own colours and proportions.
#pragma once
#include <cairo.h>

#include "artgen/draw/angles.h"
#include "artgen/draw/style.h"

// A transparent ARGB32 picture; the caller makes and destroys the drawing context on it.
cairo_surface_t* newCanvas(int width, int height);

// A new transparent picture of the given size, painted by paint(cr).
template <typename Paint>
cairo_surface_t* paintedPicture(int width, int height, Paint paint) {
  cairo_surface_t* surface = newCanvas(width, height);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  return surface;
}

// Adds an ellipse around (cx, cy) as a new sub-path. The closed one joins its ends; the open
// one leaves them as line caps, the outline the walkers were drawn with.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void openEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// A filled round disc on a fresh path.
void fillDisc(cairo_t* cr, double x, double y, double radius, const Colour& c, double alpha = 1.0);

// A round-capped straight stroke from (x0, y0) to (x1, y1) on a fresh path.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Colour& c,
                double width);

// Strokes the current path in the house outline colour at outerWidth, then in fill at width
// on top, and consumes it; line caps and joins stay as the caller set them.
void strokeOutlined(cairo_t* cr, const Colour& fill, double width, double outerWidth);

// Adds a rectangle with rounded corners of radius r as a new sub-path.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Adds a five-pointed star around (x, y) as a new sub-path: its points reach radius, its inner
// corners less than half of it, the first point straight up turned by turn.
void starPath(cairo_t* cr, double x, double y, double radius, double turn = 0);
