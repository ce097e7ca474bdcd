/*
 * Paints the balloon for one frame. Frames 1 to 4 show it intact, with damage of frame minus one;
 * frame 5 and above show the burst wreck. The intact picture is built in a fixed order: envelope,
 * rigging, photographer, basket, then smoke. Each part checks the damage level to add holes,
 * patches, smoke, a dead burner or the frightened face. Every envelope shape comes from
 * envelopeHalfWidth through envelopePath. The wreck reuses the photographer and basket painters
 * inside a rotated frame.
 */
#include <cmath>
#include <initializer_list>

#include "artgen/cast/vehicles.h"
#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"

using namespace castdraw;

namespace vehicles {
namespace {

const Colour stripeYellow = {1.0, 0.80, 0.16};
const Colour wicker = {0.76, 0.55, 0.28};
const Colour wickerDark = {0.52, 0.35, 0.16};
const Colour rope = {0.40, 0.30, 0.20};
const Colour smokeGrey = {0.50, 0.48, 0.48};
const Colour cameraBlack = {0.18, 0.18, 0.20};
const Colour capCheck = {0.55, 0.45, 0.35};
const Colour flame = {1.0, 0.55, 0.10};
const Colour bannerWhite = {0.98, 0.97, 0.92};

const double midX = balloonWidth / 2.0;
// The envelope spans rows 2 to 130; the basket box is shared by basketPath, the rope ends and the
// wreck.
const double envelopeTop = 2, envelopeMouth = 130;
const double basketLeft = 31, basketRight = 69, basketTop = 166, basketBottom = 196;

// Half the envelope's width at a given row: a round crown tapering into the mouth.
double envelopeHalfWidth(double y) {
  // u runs from 0 at the crown to 1 at the mouth. Up to 0.42 the outline is a circle of radius 47,
  // full width at u = 0.42 (row 55.76). Below that, a cosine taper narrows it to 9 at the mouth,
  // and the min keeps it at 9 past the mouth.
  double u = (y - envelopeTop) / (envelopeMouth - envelopeTop);
  if (u <= 0) return 0;
  if (u < 0.42) return 47 * std::sqrt(1 - std::pow((0.42 - u) / 0.42, 2));
  return 9 + 38 * std::pow(std::cos(std::min(1.0, (u - 0.42) / 0.58) * pi / 2), 1.1);
}

void envelopePath(cairo_t* cr, double sideFrom, double sideTo) {
  cairo_new_path(cr);
  const int steps = 64;
  for (int i = 0; i <= steps; ++i) {
    double y = envelopeTop + (envelopeMouth - envelopeTop) * i / steps;
    // A side value in -1..1 maps through sin(side * pi / 2) to a fraction of the half width, like
    // longitude seen on a sphere, so evenly spaced sides give gores that narrow towards the edges.
    // The path runs down one side and back up the other; equal sides give a single seam line.
    double x = midX + envelopeHalfWidth(y) * std::sin(sideFrom * pi / 2);
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  for (int i = steps; i >= 0; --i) {
    double y = envelopeTop + (envelopeMouth - envelopeTop) * i / steps;
    cairo_line_to(cr, midX + envelopeHalfWidth(y) * std::sin(sideTo * pi / 2), y);
  }
  cairo_close_path(cr);
}

void drawEnvelope(cairo_t* cr, bool patched) {
  const int gores = 6;
  for (int g = 0; g < gores; ++g) {
    // Six gores from -1 to 1 in steps of a third, red for even g and yellow for odd.
    envelopePath(cr, -1 + 2.0 * g / gores, -1 + 2.0 * (g + 1) / gores);
    setColour(cr, g % 2 ? stripeYellow : style::balloonRed);
    cairo_fill(cr);
  }
  cairo_save(cr);
  envelopePath(cr, -1, 1);
  // Clipping to the whole envelope keeps the band and the shading inside it; the clip ends at the
  // restore, before the seams and the outline are stroked.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // The advertising band round the belly, bulging with the envelope.
  cairo_move_to(cr, 0, 50);
  cairo_curve_to(cr, 30, 56, 70, 56, 100, 50);
  cairo_line_to(cr, 100, 68);
  cairo_curve_to(cr, 70, 74, 30, 74, 0, 68);
  cairo_close_path(cr);
  paintFlat(cr, bannerWhite, 1.3);
  outlinedText(cr, "BAUMARKT", midX, 68, 12.5, style::balloonRed, style::outline, 0);
  // A white highlight round (30, 30) fades out by 35 percent of the way, and from 70 percent it
  // darkens towards the outer circle of radius 70 round (50, 60), giving the envelope volume.
  cairo_pattern_t* light = cairo_pattern_create_radial(30, 30, 4, 50, 60, 70);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(light, 0.35, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(light, 0.7, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  cairo_restore(cr);
  // Only the five inner seams are stroked here; the two outer edges come with the full outline
  // below.
  for (int g = 1; g < gores; ++g) {
    double f = -1 + 2.0 * g / gores;
    envelopePath(cr, f, f);
    setColour(cr, style::outline, 0.6);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  envelopePath(cr, -1, 1);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, style::outlineWidth);
  cairo_stroke(cr);
  if (patched) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 56, 98, 11, 9);
    paintFlat(cr, {0.55, 0.70, 0.35}, 1.1);
    limb(cr, 58, 99, 65, 106, 0.4, style::outline);
  }
}

void drawRigging(cairo_t* cr, bool burning) {
  // Rows are x0, y0, x1, y1, from the envelope mouth down to the basket rim.
  const double ropes[][4] = {{42, 129, basketLeft + 2, basketTop},
                             {58, 129, basketRight - 2, basketTop},
                             {46, 130, 43, basketTop},
                             {54, 130, 57, basketTop}};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& r : ropes) {
    setColour(cr, rope);
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, r[0], r[1]);
    cairo_line_to(cr, r[2], r[3]);
    cairo_stroke(cr);
  }
  // drawIntact passes burning only below damage 3, the level at which the envelope gets its patch.
  if (burning) {
    cairo_new_path(cr);
    cairo_move_to(cr, 45, 141);
    cairo_curve_to(cr, 44, 136, 48, 134, 50, 128);
    cairo_curve_to(cr, 52, 134, 56, 136, 55, 141);
    cairo_close_path(cr);
    paintLit(cr, flame, light::figure, 1.1);
  }
  cairo_new_path(cr);
  roundedRectPath(cr, 44, 140, 12, 7, 1.5);
  paintLit(cr, style::steel, light::figure, 1.2);
}

void drawPhotographer(cairo_t* cr, int damage) {
  // At damage 3 the photographer sinks 6 px lower into the basket.
  double dip = damage >= 3 ? 6 : 0;
  cairo_new_path(cr);
  roundedRectPath(cr, 38, 160 + dip, 22, 12, 4);
  paintLit(cr, {0.85, 0.80, 0.55}, light::figure);
  cairo_new_path(cr);
  ellipsePath(cr, 46, 153 + dip, 7, 7.5);
  paintLit(cr, style::skin, light::figure);
  cairo_new_path(cr);
  cairo_move_to(cr, 38.5, 151 + dip);
  cairo_curve_to(cr, 38, 143 + dip, 53, 142 + dip, 54, 149 + dip);
  cairo_line_to(cr, 58, 150 + dip);
  cairo_line_to(cr, 38.5, 151 + dip);
  cairo_close_path(cr);
  paintLit(cr, capCheck, light::figure, 1.2);
  // Damage 1 and up swaps the grin for a frightened face and returns early, so the camera, the
  // flash and the arm are left out.
  if (damage >= 1) {
    // Eyes wide with fright and an "O" of a mouth.
    cairo_new_path(cr);
    ellipsePath(cr, 45, 154 + dip, 1.6, 1.8);
    paintFlat(cr, style::white, 0.8);
    ellipsePath(cr, 49.5, 154 + dip, 1.6, 1.8);
    paintFlat(cr, style::white, 0.8);
    cairo_new_path(cr);
    ellipsePath(cr, 47.5, 158 + dip, 1.4, 1.6);
    paintFlat(cr, {0.40, 0.08, 0.06}, 0.8);
    return;
  }
  // A cheeky grin behind the big press camera and its flash.
  limb(cr, 44.5, 158, 48, 159, 0.8, style::outline);
  cairo_new_path(cr);
  roundedRectPath(cr, 49, 150, 12, 8, 1.5);
  paintLit(cr, cameraBlack, light::figure, 1.2);
  cairo_new_path(cr);
  ellipsePath(cr, 61.5, 154, 3, 3);
  paintLit(cr, style::steel, light::figure, 1.1);
  cairo_new_path(cr);
  roundedRectPath(cr, 51, 144, 7, 5, 1);
  paintFlat(cr, style::white, 1.1);
  limb(cr, 43, 165, 51, 157, 4, style::skin);
}

void basketPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, basketLeft, basketTop);
  cairo_line_to(cr, basketRight, basketTop);
  // The sides slope 3 px inwards towards the base, which has rounded corners.
  cairo_line_to(cr, basketRight - 3, basketBottom - 2);
  cairo_curve_to(cr, basketRight - 3, basketBottom, basketRight - 5, basketBottom, basketRight - 6,
                 basketBottom);
  cairo_line_to(cr, basketLeft + 6, basketBottom);
  cairo_curve_to(cr, basketLeft + 5, basketBottom, basketLeft + 3, basketBottom, basketLeft + 3,
                 basketBottom - 2);
  cairo_close_path(cr);
}

void drawHole(cairo_t* cr, double x, double y, double size) {
  cairo_new_path(cr);
  const int points = 9;
  for (int i = 0; i < points; ++i) {
    double a = 2 * pi * i / points;
    // Nine points alternate between full and 0.55 radius, with heights at 80 percent, for a ragged
    // tear.
    double r = size * (i % 2 ? 0.55 : 1.0);
    double px = x + std::cos(a) * r, py = y + std::sin(a) * r * 0.8;
    i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  paintFlat(cr, {0.15, 0.08, 0.05}, 1.1);
}

void drawPatch(cairo_t* cr, double x, double y) {
  limb(cr, x - 5, y - 4, x + 5, y + 4, 3.2, {0.95, 0.88, 0.72});
  limb(cr, x - 5, y + 4, x + 5, y - 4, 3.2, {0.95, 0.88, 0.72});
}

void drawSmoke(cairo_t* cr, double x, double y, int puffs) {
  for (int i = 0; i < puffs; ++i) {
    // Each puff is larger, higher, further right and lighter than the last: three puffs have radii
    // 3.5, 4.8 and 6.1 and are mixed 0, 12 and 24 percent towards white.
    double r = 3.5 + i * 1.3;
    cairo_new_path(cr);
    ellipsePath(cr, x + i * 4.5, y - i * 6, r, r * 0.85);
    paintLit(cr, mix(smokeGrey, style::white, i * 0.12), light::figure, 1.1);
  }
}

void drawBasket(cairo_t* cr, int damage) {
  basketPath(cr);
  paintLit(cr, wicker, light::figure);
  cairo_save(cr);
  basketPath(cr);
  cairo_clip(cr);
  setColour(cr, wickerDark);
  cairo_set_line_width(cr, 1.0);
  // The weave is horizontal strands every 5 px, then short slanted stitches every 6 px across and
  // 10 px down, all stroked at once inside the basket clip.
  for (double y = basketTop + 8; y < basketBottom; y += 5) {
    cairo_move_to(cr, basketLeft, y);
    cairo_line_to(cr, basketRight, y);
  }
  for (double x = basketLeft + 5; x < basketRight; x += 6) {
    for (double y = basketTop + 8; y < basketBottom; y += 10) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 1, y + 5);
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The rim band sticks out 2 px past the basket on each side.
  roundedRectPath(cr, basketLeft - 2, basketTop - 2, basketRight - basketLeft + 4, 6, 2.5);
  paintLit(cr, wickerDark, light::figure, 1.3);
  if (damage >= 1) drawHole(cr, 58, 182, 5);
  if (damage >= 2) {
    drawHole(cr, 40, 187, 4.5);
    drawPatch(cr, 48, 176);
  }
  if (damage >= 3) {
    drawHole(cr, 52, 192, 6);
    limb(cr, 62, 196, 64, 199, 2, wickerDark);
  }
}

void drawIntact(cairo_t* cr, int damage) {
  // A damage of 0 or less draws the undamaged balloon. At 2 and 3 smoke is added, with as many
  // puffs as the damage level.
  drawEnvelope(cr, damage >= 3);
  drawRigging(cr, damage < 3);
  drawPhotographer(cr, damage);
  drawBasket(cr, damage);
  if (damage >= 2) drawSmoke(cr, 62, 178, damage);
  if (damage >= 3) drawSmoke(cr, 28, 184, 2);
}

// The burst balloon: the torn, empty cloth streams up above the basket tumbling down.
void tornClothPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 46, 138);
  cairo_curve_to(cr, 30, 120, 20, 100, 24, 76);
  cairo_curve_to(cr, 18, 64, 26, 52, 34, 58);
  cairo_curve_to(cr, 36, 44, 50, 42, 54, 52);
  cairo_curve_to(cr, 60, 42, 76, 46, 72, 62);
  cairo_curve_to(cr, 82, 70, 78, 84, 70, 88);
  cairo_curve_to(cr, 72, 106, 64, 124, 54, 138);
  cairo_close_path(cr);
}

void drawWreck(cairo_t* cr) {
  tornClothPath(cr);
  setColour(cr, style::balloonRed);
  cairo_fill(cr);
  cairo_save(cr);
  tornClothPath(cr);
  cairo_clip(cr);
  setColour(cr, stripeYellow);
  // Three yellow stripes converge on (48, 140) at the torn mouth, clipped to the cloth.
  for (double x : {30.0, 50.0, 70.0}) {
    cairo_move_to(cr, x - 7, 40);
    cairo_curve_to(cr, x - 2, 80, x - 10, 110, 48, 140);
    cairo_curve_to(cr, x + 1, 110, x + 6, 80, x + 4, 40);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 84);
  cairo_curve_to(cr, 30, 76, 60, 92, 100, 80);
  cairo_line_to(cr, 100, 88);
  cairo_curve_to(cr, 60, 100, 30, 84, 0, 92);
  cairo_close_path(cr);
  paintFlat(cr, bannerWhite, 1.2);
  // Folds of the empty cloth.
  setColour(cr, scaled(style::balloonRed, 0.6));
  cairo_set_line_width(cr, 1.1);
  cairo_move_to(cr, 34, 64);
  cairo_curve_to(cr, 38, 80, 36, 90, 42, 104);
  cairo_move_to(cr, 58, 58);
  cairo_curve_to(cr, 54, 74, 58, 86, 54, 100);
  cairo_stroke(cr);
  drawHole(cr, 62, 70, 5);
  cairo_restore(cr);
  tornClothPath(cr);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, style::outlineWidth);
  cairo_stroke(cr);
  cairo_save(cr);
  // The turn of 0.6 rad is about (50, 176), the middle of the basket, so the ropes, the
  // photographer and the basket tumble together; the smoke is drawn after the restore and stays
  // upright.
  cairo_translate(cr, 50, 176);
  cairo_rotate(cr, 0.6);
  cairo_translate(cr, -50, -176);
  setColour(cr, rope);
  cairo_set_line_width(cr, 1.3);
  cairo_move_to(cr, 40, 128);
  cairo_curve_to(cr, 36, 145, 30, 150, basketLeft + 2, basketTop);
  cairo_move_to(cr, 46, 124);
  cairo_curve_to(cr, 60, 148, 72, 150, basketRight - 2, basketTop);
  cairo_stroke(cr);
  // Here the photographer keeps his frightened face at normal height while the basket shows every
  // hole.
  drawPhotographer(cr, 1);
  drawBasket(cr, 3);
  cairo_restore(cr);
  drawSmoke(cr, 22, 188, 3);
}

}  // namespace

cairo_surface_t* balloon(int frame) {
  return paintedPicture(balloonWidth, balloonHeight, [&](cairo_t* cr) {
    if (frame >= 5) {
      drawWreck(cr);
    } else {
      drawIntact(cr, frame - 1);
    }
  });
}

}  // namespace vehicles
