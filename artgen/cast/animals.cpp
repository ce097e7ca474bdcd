/*
 * Paints the rooster and vulture frames as cairo surfaces, each through paintedPicture with a
 * drawing lambda. A frame number is clamped and mapped to a table entry: one of five Crow poses
 * for the rooster, or one of three wing angles for the vulture. Shapes are painted back to front,
 * so later calls cover earlier ones. The vulture's far wing goes down before its body and its near
 * wing after it. Coordinates are pixels within roosterWidth by roosterHeight and vultureWidth by
 * vultureHeight.
 */
#include "artgen/cast/animals.h"

#include <cmath>
#include <initializer_list>

#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"

using namespace castdraw;

namespace animals {
namespace {

const Colour beakYellow = {1.0, 0.78, 0.15};
const Colour plumage = {0.93, 0.55, 0.18};
const Colour tailGreen = {0.12, 0.36, 0.30};
const Colour legYellow = {0.95, 0.70, 0.15};
const Colour featherDark = {0.27, 0.20, 0.17};
const Colour featherEdge = {0.42, 0.32, 0.26};
const Colour ruffWhite = {0.93, 0.90, 0.84};
const Colour baldPink = {0.93, 0.60, 0.58};

// One rooster pose; the table in rooster() runs these from looking round to the full crow.
struct Crow {
  double headLift;   // how far the head is thrown back
  double beakOpen;   // 0 shut .. 1 wide
  double chest;      // puff of the chest
  bool lookBack;     // looking round over his shoulder
};

void drawTail(cairo_t* cr) {
  // Each row is root x, root y, tip x, tip y; every feather curves out from its root on the body
  // to its tip and back.
  const double feathers[][4] = {{14, 26, 2, 6}, {15, 27, 0, 14}, {16, 28, 3, 22}};
  for (const auto& f : feathers) {
    cairo_new_path(cr);
    cairo_move_to(cr, f[0], f[1]);
    cairo_curve_to(cr, f[2] - 2, f[3] + 2, f[2] + 4, f[3] - 4, f[2] + 8, f[3]);
    cairo_curve_to(cr, f[2] + 6, f[3] + 6, f[0] + 4, f[1] - 4, f[0] + 6, f[1] + 2);
    cairo_close_path(cr);
    paintLit(cr, tailGreen, light::figure, 1.2);
  }
}

void drawHead(cairo_t* cr, const Crow& c) {
  // The head moves up and back as headLift grows: at 1.7 it sits at (25.6, 12.46) instead of (29,
  // 14.5). The neck limb is drawn in frame coordinates before the head's own transform.
  double hx = 29 - c.headLift * 2, hy = 14.5 - c.headLift * 1.2;
  limb(cr, 23, 26, hx, hy + 2, 8, plumage);
  double tilt = -c.headLift * 0.5;
  // Up to the restore everything is in head space, centred on the head, turned back by half of
  // headLift and enlarged by 1.12; the lookBack mirror comes last, so it flips round the head
  // centre.
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, tilt);
  cairo_scale(cr, 1.12, 1.12);
  if (c.lookBack) cairo_scale(cr, -1, 1);
  // Comb, wattle, the beak in two halves and the eye.
  cairo_new_path(cr);
  cairo_move_to(cr, -5, -4);
  cairo_curve_to(cr, -7, -10, -3, -11, -2, -7);
  cairo_curve_to(cr, -1, -12, 3, -12, 3, -7);
  cairo_curve_to(cr, 5, -11, 9, -9, 6, -3);
  cairo_close_path(cr);
  paintLit(cr, style::roosterRed, light::figure, 1.2);
  cairo_new_path(cr);
  ellipsePath(cr, 0, 0, 6, 5.5);
  paintLit(cr, plumage, light::figure);
  double open = c.beakOpen;
  // The dark mouth only shows once the beak opens past 0.3, and it is painted before both beak
  // halves so they cover its edges.
  if (open > 0.3) {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 0);
    cairo_line_to(cr, 11, -open * 2);
    cairo_line_to(cr, 10, 3 + open * 6);
    cairo_close_path(cr);
    paintFlat(cr, {0.55, 0.10, 0.08}, 0.8);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 4, -3);
  // The upper tip rises 3 px per unit of beakOpen, and the lower half below drops 7 and pulls back
  // 2, so at 1.0 the tips are at (13, -2.5) and (9.5, 9.5).
  cairo_line_to(cr, 13, 0.5 - open * 3);
  cairo_line_to(cr, 4.5, 1);
  cairo_close_path(cr);
  paintLit(cr, beakYellow, light::figure, 0.9);
  cairo_new_path(cr);
  cairo_move_to(cr, 4.5, 1.2);
  cairo_line_to(cr, 11.5 - open * 2, 2.5 + open * 7);
  cairo_line_to(cr, 3.5, 4);
  cairo_close_path(cr);
  paintLit(cr, scaled(beakYellow, 0.85), light::figure, 0.9);
  cairo_new_path(cr);
  ellipsePath(cr, 4, 6, 2, 3);
  paintLit(cr, style::roosterRed, light::figure, 1.1);
  cairo_new_path(cr);
  ellipsePath(cr, 1.5, -1.2, 1.8, 1.8);
  paintFlat(cr, style::white, 0.8);
  cairo_new_path(cr);
  ellipsePath(cr, 2, -1.2, 0.9, 1.1);
  setColour(cr, style::outline);
  cairo_fill(cr);
  cairo_restore(cr);
}

cairo_surface_t* drawRooster(const Crow& c) {
  // Tail and legs go first, then the body and its red patch, then the neck and head over them.
  return paintedPicture(roosterWidth, roosterHeight, [&](cairo_t* cr) {
    drawTail(cr);
    limb(cr, 18, 38, 17, 48, 1.8, legYellow);
    limb(cr, 23, 38, 24, 48, 1.8, legYellow);
    limb(cr, 14, 48.5, 20, 48.5, 1.5, legYellow);
    limb(cr, 22, 48.5, 28, 48.5, 1.5, legYellow);
    cairo_new_path(cr);
    ellipsePath(cr, 20, 31, 10 + c.chest, 9 + c.chest * 0.5);
    paintLit(cr, plumage, light::figure);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 29);
    cairo_curve_to(cr, 16, 25, 24, 26, 25, 32);
    cairo_curve_to(cr, 21, 36, 15, 36, 12, 29);
    cairo_close_path(cr);
    paintLit(cr, scaled(style::roosterRed, 0.9), light::figure, 1.2);
    drawHead(cr, c);
  });
}

// One wing as a fan of ragged fingers, rooted at the shoulder and spread at the given angle.
void drawWing(cairo_t* cr, double rootX, double rootY, double angle, double side) {
  // In wing space the origin is the shoulder; a side of -1 mirrors the wing, and a positive angle
  // raises it on either side because the mirror keeps y.
  cairo_save(cr);
  cairo_translate(cr, rootX, rootY);
  cairo_scale(cr, side, 1);
  cairo_rotate(cr, -angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -6);
  cairo_curve_to(cr, 16, -14, 34, -10, 46, -6);
  const double fingers[][2] = {{50, -2}, {44, 1}, {48, 5}, {41, 6}, {43, 11},
                               {35, 10}, {34, 15}, {26, 12}, {20, 14}};
  for (const auto& f : fingers) cairo_line_to(cr, f[0], f[1]);
  cairo_curve_to(cr, 10, 12, 2, 8, 0, 5);
  cairo_close_path(cr);
  paintLit(cr, featherDark, light::figure);
  limb(cr, 6, -4, 40, -6, 1.0, featherEdge);
  cairo_restore(cr);
}

}  // namespace

cairo_surface_t* rooster(int frame) {
  const Crow crows[5] = {{0, 0, 0, true},
                         {0.4, 0.15, 1.0, false},
                         {1.0, 0.5, 1.8, false},
                         {1.4, 0.9, 2.4, false},
                         {1.7, 1.0, 2.8, false}};
  // Clamped to the five poses: frame 0 or below gives pose 0 (looking round), frame 6 or above
  // gives the last crow, and frame 3 picks index 2.
  int k = frame < 1 ? 0 : frame > 5 ? 4 : frame - 1;
  return drawRooster(crows[k]);
}

cairo_surface_t* vulture(int frame) {
  const double wingAngles[3] = {0.75, 0.15, -0.45};
  // The frame is clamped to 1..3 before indexing, so frame 0 gets the raised wings and frame 9 the
  // lowered ones.
  double wing = wingAngles[(frame < 1 ? 1 : frame > 3 ? 3 : frame) - 1];
  return paintedPicture(vultureWidth, vultureHeight, [&](cairo_t* cr) {
    const double cx = vultureWidth / 2.0;
    // The far wing is rooted right of centre and drawn first, so the body covers its root.
    drawWing(cr, cx + 6, 40, wing, 1);
    // The hunched body with its ragged tail and gripping talons.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 4, 72);
    cairo_line_to(cr, cx + 12, 79);
    cairo_line_to(cr, cx + 6, 76);
    cairo_line_to(cr, cx + 2, 79);
    cairo_close_path(cr);
    paintFlat(cr, featherDark, 1.2);
    cairo_new_path(cr);
    ellipsePath(cr, cx + 1, 54, 15, 19);
    paintLit(cr, featherDark, light::figure);
    // The legs run one pixel past vultureFeetY and the toe bars lie at +2, so the toes sit just
    // below that row.
    limb(cr, cx - 5, 70, cx - 6, vultureFeetY + 1, 2.5, baldPink);
    limb(cr, cx + 4, 70, cx + 4, vultureFeetY + 1, 2.5, baldPink);
    for (double fx : {cx - 6, cx + 4}) {
      limb(cr, fx - 4, vultureFeetY + 2, fx + 4, vultureFeetY + 2, 2, baldPink);
    }
    cairo_new_path(cr);
    ellipsePath(cr, cx - 3, 52, 7, 11);
    paintLit(cr, featherEdge, light::figure, 1.0);
    drawWing(cr, cx - 4, 42, wing, -1);
    // Ruff, the bald neck stretched forward and the hooked beak.
    cairo_new_path(cr);
    const int tufts = 9;
    // The loop runs tufts + 1 times: ten points from 0.9 pi to 2.1 pi, alternating 12 px and 9 px
    // from the centre, with heights squashed to 70 percent for a jagged collar.
    for (int i = 0; i <= tufts; ++i) {
      double a = pi * (0.9 + 1.2 * i / tufts);
      double r = i % 2 ? 9 : 12;
      double x = cx - 2 + std::cos(a) * r, y = 38 + std::sin(a) * r * 0.7;
      i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    paintLit(cr, ruffWhite, light::figure, 1.2);
    // The three-point limb bends the neck forward and up to the head at (cx - 14, 21).
    limb(cr, cx - 2, 34, cx - 8, 24, cx - 14, 21, 5, baldPink);
    cairo_new_path(cr);
    ellipsePath(cr, cx - 16, 19, 6, 5.5);
    paintLit(cr, baldPink, light::figure);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 20, 16.5);
    cairo_curve_to(cr, cx - 27, 16, cx - 30, 20, cx - 28, 25);
    cairo_curve_to(cr, cx - 27, 22, cx - 25, 21, cx - 20, 21.5);
    cairo_close_path(cr);
    paintLit(cr, beakYellow, light::figure, 1.2);
    cairo_new_path(cr);
    ellipsePath(cr, cx - 16, 17, 2.2, 2.2);
    paintFlat(cr, style::white, 0.9);
    cairo_new_path(cr);
    ellipsePath(cr, cx - 16.8, 17.4, 1.1, 1.2);
    setColour(cr, style::outline);
    cairo_fill(cr);
    limb(cr, cx - 19, 14.5, cx - 14, 15.5, 1.3, style::outline);  // a grumpy brow
  });
}

}  // namespace animals
