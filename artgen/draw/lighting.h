// The house light on a filled part: from the upper left (or from above), a white highlight that
// fades out towards the middle and a shade that sets in towards the far side, under the house
// outline. The cast and the screens are lit a little stronger than the building site.
#pragma once
#include <cairo.h>

#include "artgen/draw/style.h"

struct Light {
  double highlight;     // alpha of the white on the lit side
  double highlightEnd;  // how far across the part (0 to 1) the highlight has faded out
  Colour shade;         // what darkens the far side, at shadeAlpha on its very edge
  double shadeAlpha;
  // What the light spans: the area cairo fills, or the points of the path. The two differ by
  // fractions of a pixel on curved parts; the site's pictures were lit across the path.
  enum class Span { filledArea, pathPoints } span;
  bool fromAbove;  // only from above, for bars whose tiles meet across a whole layer
};

namespace light {
const Light figure = {style::highlightAlpha, 0.35, style::outline, style::shadowAlpha * 1.4,
                      Light::Span::filledArea, false};
const Light site = {style::highlightAlpha * 0.6, 0.45, style::black, style::shadowAlpha,
                    Light::Span::pathPoints, false};
const Light siteFromAbove = {site.highlight, site.highlightEnd, site.shade, site.shadeAlpha, site.span, true};
}  // namespace light

// Fills the current path with fill under the light, then strokes the house outline of the given
// width (none for 0) round at the joins; the path is used up. The line cap stays as it was.
void paintLit(cairo_t* cr, const Colour& fill, const Light& light, double outline = style::outlineWidth);
