// One art direction for the whole game: a warm, saturated cartoon look, light from the upper
// left, dark brown outlines of one weight, readable silhouettes at game size.
#pragma once
#include <cairo.h>

struct Colour {
  double r, g, b;
};

namespace style {
const Colour outline = {0.16, 0.09, 0.06};
const double outlineWidth = 1.6;       // at 1:1 game scale
const double highlightAlpha = 0.35;    // light from the upper left
const double shadowAlpha = 0.25;

// Palette of the site and its people.
const Colour skyTop = {0.27, 0.55, 0.93};
const Colour skyBottom = {0.74, 0.88, 1.00};
const Colour brick = {0.78, 0.33, 0.20};
const Colour brickDark = {0.55, 0.21, 0.13};
const Colour concrete = {0.72, 0.70, 0.66};
const Colour wood = {0.80, 0.58, 0.30};
const Colour steel = {0.45, 0.50, 0.56};
const Colour grass = {0.30, 0.62, 0.22};
const Colour foliage = {0.16, 0.48, 0.18};
const Colour skin = {0.98, 0.78, 0.62};
const Colour officialSuit = {0.42, 0.40, 0.36};    // grey-brown civil servant
const Colour policeGreen = {0.18, 0.45, 0.30};     // policeman A
const Colour riotBlue = {0.15, 0.22, 0.45};        // policeman B
const Colour heroOveralls = {0.95, 0.55, 0.10};    // orange work clothes
const Colour helmetYellow = {1.00, 0.82, 0.10};
const Colour busOrange = {0.95, 0.62, 0.15};
const Colour balloonRed = {0.86, 0.16, 0.14};
const Colour roosterRed = {0.85, 0.15, 0.10};
const Colour white = {1.0, 1.0, 1.0};
const Colour black = {0.0, 0.0, 0.0};
}  // namespace style

// Blends from a (t = 0) to b (t = 1).
inline Colour mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Every channel times factor: below 1 darker, above 1 brighter in the same hue.
inline Colour scaled(const Colour& c, double factor) {
  return {c.r * factor, c.g * factor, c.b * factor};
}

// Below 1 the same as scaled; above 1 towards white, so a highlight never leaves the range.
inline Colour shade(const Colour& c, double factor) {
  auto clamp = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
  if (factor <= 1) return scaled(c, factor);
  double t = factor - 1;
  return {clamp(c.r + (1 - c.r) * t), clamp(c.g + (1 - c.g) * t), clamp(c.b + (1 - c.b) * t)};
}

inline void setColour(cairo_t* cr, const Colour& c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A gradient stop in one of the palette's colours.
inline void addColourStop(cairo_pattern_t* pattern, double offset, const Colour& c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

// Strokes the current path with the house outline, round at joins and ends; the path is used up.
inline void strokeOutline(cairo_t* cr, double width = style::outlineWidth) {
  setColour(cr, style::outline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Fills the current path with colour and strokes it with the house outline.
inline void fillAndOutline(cairo_t* cr, const Colour& fill, double width = style::outlineWidth) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  strokeOutline(cr, width);
}
