/*
 * Paints the parts of an evening building-site scene onto a caller's cairo context, one layer per
 * function. Each layer is placed from the horizon or ground line the caller passes, so layers
 * given the same values line up. Callers must paint back to front: eveningSky and settingSun paint
 * over the whole surface, siteGround covers everything below the horizon, and building, crane and
 * fence go on top. Fixed seeds make the town and the ground clods come out the same every time.
 */
#include "artgen/screens/backdrop.h"

#include <cmath>

#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"
#include "artgen/draw/random.h"
#include "state/gamenumbers.h"

using namespace castdraw;

namespace backdrop {
namespace {

const Colour skyHigh = {0.16, 0.15, 0.40};
const Colour skyMid = {0.62, 0.30, 0.48};
const Colour skyLow = {1.00, 0.62, 0.30};
const Colour sunCore = {1.00, 0.86, 0.40};
const Colour sunRim = {1.00, 0.55, 0.20};
const Colour townFar = {0.42, 0.24, 0.42};
const Colour dirt = {0.48, 0.32, 0.22};
const Colour dirtDark = {0.30, 0.19, 0.16};
const Colour windowLit = {1.00, 0.86, 0.45};
const Colour windowDark = {0.30, 0.26, 0.38};
const Colour craneYellow = {0.98, 0.74, 0.12};
const Colour plank = {0.72, 0.52, 0.30};

void lattice(cairo_t* cr, double x0, double y0, double x1, double y1, bool vertical) {
  // A steel truss: two chords and zigzag bracing between them.
  cairo_new_path(cr);
  // The rectangle gives the two chords; step is the gap between them, so each bay is square, e.g.
  // 18 by 18 on an 18-wide tower, and each bay gets one diagonal, all slanting the same way.
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  strokeOutlined(cr, craneYellow, 1.6, 3.2);
  double step = vertical ? (x1 - x0) : (y1 - y0);
  double length = vertical ? (y1 - y0) : (x1 - x0);
  for (double s = 0; s + step <= length + 0.5; s += step) {
    double ax = vertical ? x0 : x0 + s, ay = vertical ? y0 + s : y1;
    double bx = vertical ? x1 : x0 + s + step, by = vertical ? y0 + s + step : y0;
    limb(cr, ax, ay, bx, by, 1.2, craneYellow);
  }
}

}  // namespace

void eveningSky(cairo_t* cr, double horizonY) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizonY);
  addColourStop(sky, 0, skyHigh);
  addColourStop(sky, 0.55, skyMid);
  addColourStop(sky, 1, skyLow);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Long evening clouds lit from below.
  const double clouds[][4] = {{80, 70, 120, 7}, {420, 40, 150, 8}, {300, 160, 180, 6},
                              {560, 200, 110, 6}, {130, 230, 140, 5}};
  for (const auto& c : clouds) {
    cairo_new_path(cr);
    ellipsePath(cr, c[0], c[1], c[2] / 2, c[3]);
    setColour(cr, {0.95, 0.55, 0.55}, 0.55);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, c[0] - 8, c[1] - 2, c[2] / 2.6, c[3] * 0.6);
    setColour(cr, {1.0, 0.78, 0.62}, 0.5);
    cairo_fill(cr);
  }
}

void settingSun(cairo_t* cr, double cx, double horizonY, double radius) {
  // The glow runs from the disc's radius out to 2.6 times it, fading to nothing, so a sun of
  // radius 78 glows out to about 203.
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, horizonY, radius, cx, horizonY, radius * 2.6);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.80, 0.45, 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.60, 0.30, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_new_path(cr);
  // Going from pi to 2 pi passes straight up in cairo's downward y, so this is the upper half;
  // close_path adds the flat edge along the horizon.
  cairo_arc(cr, cx, horizonY, radius, pi, 2 * pi);
  cairo_close_path(cr);
  cairo_pattern_t* disc = cairo_pattern_create_linear(0, horizonY - radius, 0, horizonY);
  addColourStop(disc, 0, sunCore);
  addColourStop(disc, 1, sunRim);
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
}

void distantTown(cairo_t* cr, double horizonY, unsigned seed) {
  SeededRandom dice = SeededRandom::xorshift(seed);
  setColour(cr, townFar);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, horizonY + 2);
  for (double x = 0; x < screenWidth; ) {
    double w = dice.range(18, 46), h = dice.range(14, 48);
    cairo_line_to(cr, x, horizonY - h);
    if (dice.unit() < 0.25) {
      cairo_line_to(cr, x + w / 2, horizonY - h - 12);  // a gable
    }
    cairo_line_to(cr, x + w, horizonY - h);
    x += w;
  }
  cairo_line_to(cr, screenWidth, horizonY + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  // A separate generator keeps window positions independent of how many draws the skyline used;
  // windows sit 3 to 14 above the horizon, no higher than the lowest block.
  SeededRandom windows = SeededRandom::xorshift(seed + 7);
  setColour(cr, windowLit, 0.8);
  for (int i = 0; i < 40; ++i) {
    cairo_rectangle(cr, std::floor(windows.range(0, screenWidth)), std::floor(horizonY - windows.range(3, 14)), 2, 2);
  }
  cairo_fill(cr);
}

void siteGround(cairo_t* cr, double horizonY) {
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, horizonY, 0, screenHeight);
  addColourStop(ground, 0, dirt);
  addColourStop(ground, 1, dirtDark);
  cairo_rectangle(cr, 0, horizonY, screenWidth, screenHeight - horizonY);
  cairo_set_source(cr, ground);
  cairo_fill(cr);
  cairo_pattern_destroy(ground);
  SeededRandom dice = SeededRandom::xorshift(31);
  setColour(cr, scaled(dirt, 0.75));
  for (int i = 0; i < 60; ++i) {
    double y = dice.range(horizonY + 6, screenHeight);
    double x = dice.range(0, screenWidth);
    cairo_new_path(cr);
    // Clods grow with distance below the horizon, e.g. 120 below gives 4.5 by 2.5.
    ellipsePath(cr, x, y, 1.5 + (y - horizonY) / 40, 1 + (y - horizonY) / 80);
    cairo_fill(cr);
  }
}

void building(cairo_t* cr, double left, double width, double top, double groundY, bool finished) {
  const double storey = 34;
  // Only whole storeys are drawn, so the roof can sit up to a storey below top: top 130 and ground
  // 364 give 234 / 34, or 6 floors, and a roof at 160.
  int floors = static_cast<int>((groundY - top) / storey);
  double roof = groundY - floors * storey;
  cairo_new_path(cr);
  cairo_rectangle(cr, left, roof, width, groundY - roof);
  paintLit(cr, style::brick, light::figure, 2);
  for (int f = 0; f < floors; ++f) {
    double y = groundY - (f + 1) * storey;
    limb(cr, left, y, left + width, y, 3, style::concrete);
    bool bare = !finished && f == floors - 1;
    // Windows every 28, starting 10 in, while they end at least 6 short of the right side; a width
    // of 176 fits six.
    for (double x = left + 10; x + 16 <= left + width - 6; x += 28) {
      cairo_new_path(cr);
      cairo_rectangle(cr, x, y + 9, 16, 18);
      // About two windows in three are lit, chosen from the window's absolute x and its floor, so
      // the pattern is fixed; an unfinished building gets no lit windows and a dark bare top
      // floor.
      bool lit = finished ? (static_cast<int>(x + f * 3) % 3 != 0) : false;
      paintFlat(cr, bare ? scaled(style::brickDark, 0.7) : (lit ? windowLit : windowDark), 1.4);
    }
  }
  if (finished) {
    cairo_new_path(cr);
    cairo_rectangle(cr, left - 6, roof - 8, width + 12, 9);
    paintLit(cr, style::concrete, light::figure);
    return;
  }
  // Scaffolding up the front and a few bricks waiting on the top.
  for (double x = left - 8; x <= left + width + 8; x += (width + 16) / 4) {
    limb(cr, x, roof - 20, x, groundY, 2, style::steel);
  }
  for (double y = groundY - storey; y >= roof - 10; y -= storey) {
    limb(cr, left - 10, y, left + width + 10, y, 3, plank);
  }
}

void crane(cairo_t* cr, double towerX, double jibY, double jibLeft, double groundY) {
  lattice(cr, towerX - 9, jibY + 10, towerX + 9, groundY, true);
  lattice(cr, jibLeft, jibY, screenWidth + 10, jibY + 10, false);
  cairo_new_path(cr);
  roundedRectPath(cr, towerX - 22, jibY + 12, 22, 18, 3);
  paintLit(cr, craneYellow, light::figure);
  cairo_new_path(cr);
  roundedRectPath(cr, towerX - 19, jibY + 15, 12, 9, 2);
  paintFlat(cr, {0.55, 0.75, 0.90}, 1.2);
  // Two ties run from a point 26 above the jib, one to near the jib's left end and one to the
  // right screen edge; the triangle drawn after them is the peak they meet at.
  limb(cr, towerX, jibY - 26, jibLeft + 10, jibY, 1.2, style::steel);
  limb(cr, towerX, jibY - 26, screenWidth, jibY - 4, 1.2, style::steel);
  cairo_new_path(cr);
  cairo_move_to(cr, towerX - 7, jibY);
  cairo_line_to(cr, towerX, jibY - 28);
  cairo_line_to(cr, towerX + 7, jibY);
  cairo_close_path(cr);
  paintFlat(cr, craneYellow, 1.4);
}

void fence(cairo_t* cr, double y, double left, double right) {
  // Panels are 58 wide every 60, leaving a gap of 2; a panel starts at every x below right, so
  // left -30 and right 150 give panels at -30, 30 and 90, the last ending at 148.
  for (double x = left; x < right; x += 60) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, 58, 34);
    strokeOutlined(cr, style::steel, 1.4, 2.8);
    setColour(cr, style::steel, 0.7);
    cairo_set_line_width(cr, 0.8);
    for (double g = 6; g < 58; g += 6) {
      cairo_move_to(cr, x + g, y);
      cairo_line_to(cr, x + g, y + 34);
    }
    for (double g = 6; g < 34; g += 6) {
      cairo_move_to(cr, x, y + g);
      cairo_line_to(cr, x + 58, y + g);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, x - 3, y + 34, 8, 6, 1.5);
    paintFlat(cr, style::concrete, 1.2);
  }
}

}  // namespace backdrop
