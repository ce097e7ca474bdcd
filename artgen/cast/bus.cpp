/*
 * Paints the police bus in one of three moods picked from the frame: driving, braking or parked.
 * The body, windows, driver, door, trim and beacon are all drawn inside one saved cairo state, so
 * braking can tip them together. The wheels, the squeal and the exhaust are drawn after the
 * restore and stay level. The bus faces left: the nose and the driver are at small x, and the
 * exhaust puffs out beyond the rear at the right.
 */
#include <cmath>
#include <initializer_list>

#include "artgen/cast/vehicles.h"
#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"
#include "state/gamenumbers.h"

using namespace castdraw;

namespace vehicles {
namespace {

const Colour busGreen = style::policeGreen;
const Colour busCream = {0.96, 0.94, 0.86};
const Colour glass = {0.62, 0.80, 0.92};
const Colour tyre = {0.14, 0.13, 0.14};
const Colour chrome = {0.86, 0.87, 0.90};
const Colour beaconBlue = {0.20, 0.45, 1.00};
const Colour smoke = {0.78, 0.78, 0.80};
const Colour interior = {0.20, 0.16, 0.14};

const double wheelRadius = 12.5;
// The bottoms of the tyres touch the last pixel row of the frame.
const double wheelY = busHeight - 1 - wheelRadius;
const double frontWheelX = 38, rearWheelX = 142;
// The visitors step out at the door's left edge, where the game lets them off the standing bus.
const double doorLeft = busDoorX - busStopX, doorWidth = 50, doorRight = doorLeft + doorWidth;
// beltY is where the cream upper paint meets the green skirt; the slid door uses it too.
const double beltY = 47;

enum class Mood { driving, braking, parked };

void bodyPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 82);
  cairo_line_to(cr, 6, 56);
  cairo_curve_to(cr, 3, 38, 6, 12, 26, 9);
  cairo_line_to(cr, 156, 8);
  cairo_curve_to(cr, 166, 8, 171, 14, 171, 26);
  cairo_line_to(cr, 171, 80);
  cairo_curve_to(cr, 171, 83, 169, 84, 166, 84);
  cairo_line_to(cr, 14, 84);
  cairo_close_path(cr);
}

void drawWheel(cairo_t* cr, double x, bool spinning) {
  cairo_new_path(cr);
  ellipsePath(cr, x, wheelY, wheelRadius, wheelRadius);
  paintFlat(cr, tyre);
  cairo_new_path(cr);
  ellipsePath(cr, x, wheelY, 6, 6);
  paintLit(cr, chrome, light::figure, 1.2);
  cairo_new_path(cr);
  ellipsePath(cr, x, wheelY, 2, 2);
  paintFlat(cr, busCream, 1.0);
  if (!spinning) return;
  setColour(cr, style::white, 0.7);
  cairo_set_line_width(cr, 1.4);
  cairo_new_path(cr);
  // Spinning wheels get a white streak over the upper left of the rim as a motion mark.
  cairo_arc(cr, x, wheelY, 9.5, 3.6, 4.6);
  cairo_stroke(cr);
}

void drawArches(cairo_t* cr) {
  for (double x : {frontWheelX, rearWheelX}) {
    cairo_new_path(cr);
    // Angles from pi to 2 pi are the upper half in cairo's downward y, giving a dark half-disc 3
    // px wider than the tyre. It is drawn inside the body state, so the tilted bus carries it.
    cairo_arc(cr, x, wheelY + 1, wheelRadius + 3, pi, 2 * pi);
    cairo_close_path(cr);
    fillAndOutline(cr, interior);
  }
}

void drawPaint(cairo_t* cr) {
  bodyPath(cr);
  paintLit(cr, busCream, light::figure);
  cairo_save(cr);
  bodyPath(cr);
  cairo_clip(cr);
  // The green skirt with the classic V over the nose.
  cairo_new_path(cr);
  // The skirt starts at row 30 at the nose and slopes down to the belt at x 22; the clip cuts away
  // everything outside the body.
  cairo_move_to(cr, 0, 30);
  cairo_line_to(cr, 22, beltY);
  cairo_line_to(cr, 180, beltY);
  cairo_line_to(cr, 180, 95);
  cairo_line_to(cr, 0, 95);
  cairo_close_path(cr);
  fillAndOutline(cr, busGreen, 1.2);
  // The shade runs down the body height, from a roof highlight that fades out by 30 percent to a
  // darkening over the last quarter.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 8, 0, 84);
  cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(shade, 0.3, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0.75, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.25);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  bodyPath(cr);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, style::outlineWidth);
  cairo_stroke(cr);
}

void drawWindow(cairo_t* cr, double x0, double x1) {
  cairo_new_path(cr);
  roundedRectPath(cr, x0, 15, x1 - x0, 22, 4);
  paintLit(cr, glass, light::figure, 1.3);
  limb(cr, x0 + 4, 31, x0 + 10, 19, 1.5, style::white);
}

void drawDriver(cairo_t* cr) {
  // The clip is the same rectangle as the front window drawn just before, so the driver never
  // spills outside the windscreen.
  cairo_save(cr);
  cairo_new_path(cr);
  roundedRectPath(cr, 28, 15, 32, 22, 4);
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipsePath(cr, 42, 31, 6, 7);
  paintLit(cr, style::skin, light::figure, 1.2);
  cairo_new_path(cr);
  cairo_move_to(cr, 35, 26);
  cairo_line_to(cr, 36, 20);
  cairo_line_to(cr, 49, 20);
  cairo_line_to(cr, 49, 26);
  cairo_close_path(cr);
  paintFlat(cr, scaled(busGreen, 0.9), 1.2);
  limb(cr, 32, 26, 38, 26, 1.8, style::outline);
  limb(cr, 37, 33, 41, 33.5, 1.6, {0.36, 0.20, 0.10});
  limb(cr, 39, 29, 39.5, 29, 1.6, style::outline);
  cairo_restore(cr);
}

void drawDoor(cairo_t* cr, double left, bool open) {
  // The outline is drawn at left, but an open doorway is filled at doorLeft; when the door is
  // open, the seam and the handles are skipped.
  if (open) {
    cairo_new_path(cr);
    roundedRectPath(cr, doorLeft + 1, 13, doorRight - doorLeft - 2, 70, 2);
    paintFlat(cr, interior);
    cairo_new_path(cr);
    roundedRectPath(cr, doorLeft + 8, 48, 34, 8, 2);
    paintFlat(cr, {0.35, 0.28, 0.22}, 1.0);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, left, 12, doorRight - doorLeft, 71);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  if (open) return;
  limb(cr, left + 25, 12, left + 25, 83, 0.5, style::outline);
  limb(cr, left + 20, 55, left + 23, 55, 1.2, chrome);
  limb(cr, left + 27, 55, left + 30, 55, 1.2, chrome);
}

void drawSlidDoor(cairo_t* cr) {
  // The sliding door pushed back over the rear windows.
  double left = doorRight - 4;
  cairo_new_path(cr);
  cairo_rectangle(cr, left, 12, doorRight - doorLeft, 71);
  cairo_save(cr);
  bodyPath(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, left, 12, doorRight - doorLeft, beltY - 12);
  paintFlat(cr, busCream, 1.3);
  cairo_rectangle(cr, left, beltY, doorRight - doorLeft, 83 - beltY);
  paintFlat(cr, scaled(busGreen, 0.92), 1.3);
  cairo_new_path(cr);
  roundedRectPath(cr, left + 4, 15, 20, 22, 3);
  paintLit(cr, glass, light::figure, 1.2);
  cairo_restore(cr);
}

void drawBeacon(cairo_t* cr, bool flashing) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 44, 6, 14, 3);
  paintFlat(cr, chrome, 1.1);
  // The blue glow is painted before the dome, so the dome sits on top of it.
  if (flashing) {
    setColour(cr, beaconBlue, 0.45);
    cairo_new_path(cr);
    ellipsePath(cr, 51, 3, 11, 3.5);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 46, 6.5);
  cairo_curve_to(cr, 46, -1, 56, -1, 56, 6.5);
  cairo_close_path(cr);
  paintLit(cr, beaconBlue, light::figure, 1.2);
}

void drawTrim(cairo_t* cr) {
  cairo_new_path(cr);
  ellipsePath(cr, 9, 58, 5, 5.5);
  paintLit(cr, {1.0, 0.95, 0.70}, light::figure, 1.3);
  limb(cr, 6, 82, 30, 82, 3, chrome);
  limb(cr, 158, 82, 172, 82, 3, chrome);
  cairo_new_path(cr);
  roundedRectPath(cr, 163, 52, 6, 6, 1.5);
  paintFlat(cr, {0.90, 0.15, 0.10}, 1.0);
  outlinedText(cr, "POLIZEI", 48, 63, 10, style::white, style::outline, 2.4);
}

void drawExhaust(cairo_t* cr) {
  const double puffs[][3] = {{174.5, 85, 4.2}, {176, 76, 3.5}};
  for (const auto& p : puffs) {
    cairo_new_path(cr);
    ellipsePath(cr, p[0], p[1], p[2], p[2] * 0.85);
    paintLit(cr, smoke, light::figure, 1.1);
  }
}

void drawSqueal(cairo_t* cr) {
  for (double x : {frontWheelX, rearWheelX}) {
    for (int i = 0; i < 3; ++i) {
      // Three strokes at -0.5, -0.05 and 0.4 rad run from 2.5 to 7.5 px outside the tyre. The y
      // term is subtracted, so positive angles point up, and the strokes fan out on the right,
      // behind each wheel.
      double a = -0.5 + 0.45 * i;
      double r0 = wheelRadius + 2.5, r1 = wheelRadius + 7.5;
      limb(cr, x + std::cos(a) * r0, wheelY - std::sin(a) * r0, x + std::cos(a) * r1,
           wheelY - std::sin(a) * r1, 1.4, style::white);
    }
    cairo_new_path(cr);
    // A dust puff lies on the ground just behind each wheel.
    ellipsePath(cr, x + wheelRadius + 3, busHeight - 4, 4, 2.5);
    paintLit(cr, {0.80, 0.72, 0.60}, light::figure, 1.0);
  }
}

}  // namespace

cairo_surface_t* bus(int frame) {
  // Any frame other than 1 or 2, including 0, gives the parked bus with its door slid open.
  Mood mood = frame == 1 ? Mood::driving : frame == 2 ? Mood::braking : Mood::parked;
  return paintedPicture(busWidth, busHeight, [&](cairo_t* cr) {
    cairo_save(cr);
    // Braking, the body dips on its nose over the front wheel.
    if (mood == Mood::braking) {
      // The body pivots about the rear hub by -0.035 rad, which lowers the nose at the left, and
      // the final translate adds 1 px down. At the nose, 136 px from the pivot, the turn gives
      // about 4.8 px of dip plus that 1 px.
      cairo_translate(cr, rearWheelX, wheelY);
      cairo_rotate(cr, -0.035);
      cairo_translate(cr, -rearWheelX, -wheelY + 1);
    }
    drawPaint(cr);
    drawArches(cr);
    drawWindow(cr, 28, 60);
    drawDriver(cr);
    drawWindow(cr, 84, 103);
    drawWindow(cr, 107, 126);
    drawWindow(cr, 136, 162);
    drawDoor(cr, doorLeft, mood == Mood::parked);
    if (mood == Mood::parked) drawSlidDoor(cr);
    drawTrim(cr);
    drawBeacon(cr, mood != Mood::braking);
    // Restoring here keeps the wheels, the squeal and the exhaust level on the ground.
    cairo_restore(cr);
    drawWheel(cr, frontWheelX, mood == Mood::driving);
    drawWheel(cr, rearWheelX, mood == Mood::driving);
    if (mood == Mood::braking) drawSqueal(cr);
    if (mood == Mood::driving) drawExhaust(cr);
  });
}

}  // namespace vehicles
