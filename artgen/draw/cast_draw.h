// Drawing helpers shared by the cast and the screens: flat outlined shapes, limbs and lettering.
#pragma once
#include <cairo.h>

#include "artgen/draw/shapes.h"
#include "artgen/draw/style.h"

namespace castdraw {

// Fills the current path and strokes the house outline of the given width (none for 0), for flat
// parts such as straps and lettering backgrounds; the lit ones go through paintLit.
void paintFlat(cairo_t* cr, const Colour& fill, double outline = style::outlineWidth);

// A round-capped bar through two or three points with an outline, for arms, legs and poles.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width,
          const Colour& fill);
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
          double width, const Colour& fill);

// Bold DejaVu lettering centred on (cx, baseline) with an outline; returns the text width.
double outlinedText(cairo_t* cr, const char* text, double cx, double baseline, double size,
                    const Colour& fill, const Colour& rim, double rimWidth);

}  // namespace castdraw
