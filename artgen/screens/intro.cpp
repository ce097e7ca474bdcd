/*
 * Paints the intro pictures: the title card, a landing picture of the plunger stuck in the card's
 * bull's eye under a burst, and wobble frames of the plunger rocking. The three share the cup
 * position, cupX and cupY, in card coordinates. landing and wobble shift that position by their
 * own offsets from the card, so the plunger drawn in either one lines up with the bull's eye.
 */
#include "artgen/screens/intro.h"

#include <cmath>

#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"

using namespace castdraw;

namespace intro {
namespace {

const Colour cardBlue = {0.14, 0.20, 0.46};
const Colour hazardBlack = {0.12, 0.11, 0.10};
const Colour rubberRed = {0.80, 0.12, 0.10};
const Colour meshGreen = {0.30, 0.75, 0.25};
const Colour burstYellow = {1.00, 0.90, 0.25};

// The plunger sticks in the bull's eye, here in card coordinates.
const double cupX = 103, cupY = 293;
// Each offset is a sprite's screen position minus the card's, so cupX - landingX is the cup in
// sprite coordinates; a sprite placed 40 right of the card puts the cup at x 63.
const double landingX = introLandingX - introCardX, landingY = introLandingY - introCardY;
const double wobbleX = introWobbleX - introCardX, wobbleY = introWobbleY - introCardY;
const double handleLength = 54;

void hazardBorder(cairo_t* cr) {
  cairo_new_path(cr);
  roundedRectPath(cr, 2, 2, cardWidth - 4, cardHeight - 4, 14);
  paintLit(cr, style::helmetYellow, light::figure, 2);
  cairo_save(cr);
  roundedRectPath(cr, 2, 2, cardWidth - 4, cardHeight - 4, 14);
  cairo_clip(cr);
  setColour(cr, hazardBlack);
  // Stripes are 11 wide, repeat every 22 and slant one card height across per card height down;
  // running d up to cardWidth + cardHeight lets stripes whose tops start past the right edge still
  // reach the bottom-right corner. The inner panel then covers all but a 9-wide band.
  for (double d = -cardHeight; d < cardWidth + cardHeight; d += 22) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + 11, 0);
    cairo_line_to(cr, d + 11 - cardHeight, cardHeight);
    cairo_line_to(cr, d - cardHeight, cardHeight);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  roundedRectPath(cr, 11, 11, cardWidth - 22, cardHeight - 22, 8);
  paintFlat(cr, cardBlue, 2);
  cairo_save(cr);
  roundedRectPath(cr, 11, 11, cardWidth - 22, cardHeight - 22, 8);
  cairo_clip(cr);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cardWidth / 2.0, 80, 10, cardWidth / 2.0, 80, 150);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.5, 0.6, 1.0, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.5, 0.6, 1.0, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_restore(cr);
}

void crossedTools(cairo_t* cr) {
  limb(cr, 40, 110, 160, 30, 4, style::wood);
  cairo_save(cr);
  cairo_translate(cr, 160, 30);
  cairo_rotate(cr, 0.98);
  cairo_new_path(cr);
  cairo_move_to(cr, -5, 0);
  cairo_curve_to(cr, -12, -4, -14, -10, -14, -14);
  cairo_line_to(cr, 14, -14);
  cairo_curve_to(cr, 14, -10, 12, -4, 5, 0);
  cairo_close_path(cr);
  paintLit(cr, rubberRed, light::figure);
  cairo_restore(cr);
  limb(cr, 166, 110, 58, 38, 3, style::wood);
  cairo_save(cr);
  cairo_translate(cr, 50, 32);
  cairo_rotate(cr, -0.98);
  cairo_new_path(cr);
  roundedRectPath(cr, -13, -16, 26, 28, 6);
  paintLit(cr, meshGreen, light::figure);
  setColour(cr, scaled(meshGreen, 0.6));
  cairo_set_line_width(cr, 1);
  // v takes -8, -2.5 and 3, since 8.5 passes the limit, giving three mesh lines each way.
  for (double v = -8; v <= 8; v += 5.5) {
    cairo_move_to(cr, v, -14);
    cairo_line_to(cr, v, 10);
    cairo_move_to(cr, -11, v);
    cairo_line_to(cr, 11, v);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void hardHat(cairo_t* cr) {
  const double cx = cardWidth / 2.0, base = 96;
  cairo_new_path(cr);
  ellipsePath(cr, cx + 4, base, 56, 9);
  paintLit(cr, scaled(style::helmetYellow, 0.9), light::figure, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 44, base);
  // Control points 66 above the base put the dome's top 49.5 above it, three quarters of 66.
  cairo_curve_to(cr, cx - 44, base - 66, cx + 44, base - 66, cx + 44, base);
  cairo_close_path(cr);
  paintLit(cr, style::helmetYellow, light::figure, 2);
  limb(cr, cx - 4, base - 50, cx, base - 2, 5, scaled(style::helmetYellow, 0.85));
  cairo_new_path(cr);
  ellipsePath(cr, cx - 20, base - 30, 8, 12);
  setColour(cr, style::white, 0.5);
  cairo_fill(cr);
}

void bullsEye(cairo_t* cr) {
  const Colour rings[] = {style::white, style::balloonRed, style::white, style::balloonRed};
  // Radii 34, 25.5, 17 and 8.5, largest first, so each smaller ring is painted on top.
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    ellipsePath(cr, cupX, cupY, 34 - i * 8.5, 34 - i * 8.5);
    paintFlat(cr, rings[i], 1.6);
  }
}

void plunger(cairo_t* cr, double cx, double cy, double tilt, double squash) {
  cairo_save(cr);
  // The origin is the cup's rim centre, so tilt swings the handle about the point where the cup
  // touches.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, tilt);
  limb(cr, 0, -8, 0, -handleLength, 5, style::wood);
  cairo_new_path(cr);
  ellipsePath(cr, 0, -handleLength, 4, 4);
  paintLit(cr, scaled(style::wood, 0.8), light::figure, 1.4);
  // squash widens and flattens the cup while half-width times height stays at 224: 1.35 gives 18.9
  // by about 11.9, and 1.05 gives 14.7 by 15.2.
  double halfWidth = 14 * squash, height = 16 / squash;
  cairo_new_path(cr);
  cairo_move_to(cr, -halfWidth, 0);
  cairo_curve_to(cr, -halfWidth, -height * 0.8, -4, -height, 0, -height);
  cairo_curve_to(cr, 4, -height, halfWidth, -height * 0.8, halfWidth, 0);
  cairo_close_path(cr);
  paintLit(cr, rubberRed, light::figure, 1.8);
  cairo_restore(cr);
}

void shakeLines(cairo_t* cr, double x, double y, double side) {
  for (int i = 0; i < 2; ++i) {
    double r = 8 + i * 5;
    limb(cr, x + side * r, y - 6 + i * 2, x + side * (r + 2), y + 4 + i * 2, 1.4, style::white);
  }
}

void burst(cairo_t* cr, double cx, double cy) {
  cairo_new_path(cr);
  const int spikes = 14;
  // 28 points alternate between outer radius 52 and inner radius 34, with y scaled by 0.62 for a
  // flattened star.
  for (int i = 0; i < 2 * spikes; ++i) {
    double a = pi * i / spikes;
    double r = i % 2 ? 34 : 52;
    double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r * 0.62;
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  paintLit(cr, burstYellow, light::figure, 2);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.15);
  outlinedText(cr, "PLOPP!", 0, 8, 23, style::balloonRed, style::white, 4);
  outlinedText(cr, "PLOPP!", 0, 8, 23, style::balloonRed, style::outline, 1.4);
  cairo_restore(cr);
}

}  // namespace

cairo_surface_t* card() {
  return paintedPicture(cardWidth, cardHeight, [&](cairo_t* cr) {
    // Black first, so the corners outside the rounded border stay black.
    setColour(cr, style::black);
    cairo_paint(cr);
    hazardBorder(cr);
    crossedTools(cr);
    hardHat(cr);
    outlinedText(cr, "100%", cardWidth / 2.0, 166, 50, style::helmetYellow, style::balloonRed, 7);
    outlinedText(cr, "100%", cardWidth / 2.0, 166, 50, style::helmetYellow, style::outline, 2.4);
    outlinedText(cr, "FEIERABENDJOB", cardWidth / 2.0, 200, 19, style::white, style::heroOveralls, 5);
    outlinedText(cr, "FEIERABENDJOB", cardWidth / 2.0, 200, 19, style::white, style::outline, 1.4);
    outlinedText(cr, "EIN TAG AUF DER BAUSTELLE", cardWidth / 2.0, 228, 9.5, style::helmetYellow,
                 style::outline, 0);
    bullsEye(cr);
  });
}

cairo_surface_t* landing() {
  return paintedPicture(landingWidth, landingHeight, [&](cairo_t* cr) {
    double x = cupX - landingX, y = cupY - landingY;
    for (int i = 0; i < 7; ++i) {
      // Angles from 1.05 pi to 1.95 pi point upward in cairo's y-down space, so the seven strokes
      // fan out above the cup.
      double a = pi * (1.05 + 0.15 * i);
      limb(cr, x + std::cos(a) * 22, y + std::sin(a) * 12, x + std::cos(a) * 34,
           y + std::sin(a) * 20, 2, style::white);
    }
    plunger(cr, x, y, 0, 1.35);
    burst(cr, landingWidth - 58, 44);
  });
}

cairo_surface_t* wobble(int frame) {
  const double tilts[3] = {0.0, -0.28, 0.28};
  // Frames are clamped to 1 to 3: 1 stands upright, 2 leans -0.28 and 3 leans 0.28; frame 0 gives
  // upright, and anything above 3 gives 0.28.
  double tilt = tilts[(frame < 1 ? 1 : frame > 3 ? 3 : frame) - 1];
  return paintedPicture(wobbleWidth, wobbleHeight, [&](cairo_t* cr) {
    double x = cupX - wobbleX, y = cupY - wobbleY;
    plunger(cr, x, y, tilt, 1.05);
    if (tilt != 0) {
      // Rotating the handle top (0, -54) by tilt puts it at (54 sin, -54 cos); tilt -0.28 gives
      // about 14.9 left and 51.9 up. The shake lines go on the side away from the lean.
      double tipX = x + std::sin(tilt) * handleLength, tipY = y - std::cos(tilt) * handleLength;
      shakeLines(cr, tipX, tipY + 8, tilt < 0 ? 1 : -1);
    }
  });
}

}  // namespace intro
