/*
 * Builds the closing picture at screen size. It paints the shared backdrop layers back to front
 * around a horizon at 340, then adds the lane, the finished building with its wreath, a fence, the
 * hero sprite and the headline text.
 */
#include "artgen/screens/end.h"

#include "artgen/cast/hero.h"
#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"
#include "artgen/screens/backdrop.h"
#include "state/gamenumbers.h"

using namespace castdraw;

namespace ending {
namespace {

const double horizonY = 340;
const Colour path = {0.80, 0.62, 0.42};
const Colour wreathGreen = {0.20, 0.55, 0.22};

void pathHome(cairo_t* cr) {
  // The lane runs from the front of the site to the sun.
  cairo_new_path(cr);
  // The lane narrows from 150 to 600 at the bottom edge to 440 to 452 at the horizon, centred on
  // the sun at x 446.
  cairo_move_to(cr, 150, screenHeight);
  cairo_curve_to(cr, 300, 420, 420, 380, 440, horizonY);
  cairo_line_to(cr, 452, horizonY);
  cairo_curve_to(cr, 470, 390, 520, 430, 600, screenHeight);
  cairo_close_path(cr);
  paintLit(cr, path, light::figure, 1.6);
}

void toppingOutWreath(cairo_t* cr, double x, double roofY) {
  limb(cr, x, roofY, x, roofY - 40, 2.5, style::wood);
  cairo_new_path(cr);
  ellipsePath(cr, x, roofY - 34, 15, 6);
  paintLit(cr, wreathGreen, light::figure, 1.6);
  const Colour ribbons[] = {style::balloonRed, style::helmetYellow, style::riotBlue};
  for (int i = 0; i < 3; ++i) {
    limb(cr, x - 8 + i * 8, roofY - 30, x - 6 + i * 9, roofY - 10, 2.4, ribbons[i]);
  }
}

void strollingHero(cairo_t* cr) {
  cairo_surface_t* zandor = hero::homeward();
  cairo_save(cr);
  cairo_translate(cr, 300, 300);
  // The scale applies only to the sprite; restore undoes it before the shadow at 372, 437 is drawn
  // in screen units.
  cairo_scale(cr, 1.5, 1.5);
  cairo_set_source_surface(cr, zandor, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(zandor);
  cairo_new_path(cr);
  ellipsePath(cr, 372, 437, 30, 5);
  setColour(cr, style::outline, 0.35);
  cairo_fill(cr);
}

}  // namespace

cairo_surface_t* closingPicture() {
  return paintedPicture(screenWidth, screenHeight, [&](cairo_t* cr) {
    backdrop::eveningSky(cr, horizonY);
    backdrop::settingSun(cr, 446, horizonY, 78);
    backdrop::distantTown(cr, horizonY, 12);
    backdrop::siteGround(cr, horizonY);
    pathHome(cr);
    // Top 130 and ground 364 give six storeys and a roof at 160; x 124 is the building's middle,
    // 36 + 176 / 2.
    backdrop::building(cr, 36, 176, 130, horizonY + 24, true);
    toppingOutWreath(cr, 124, 130 + 10);
    backdrop::fence(cr, horizonY + 14, -30, 150);
    strollingHero(cr);
    outlinedText(cr, "FEIERABEND!", 320, 92, 66, style::helmetYellow, style::balloonRed, 10);
    outlinedText(cr, "FEIERABEND!", 320, 92, 66, style::helmetYellow, style::outline, 3);
    outlinedText(cr, "Danke fürs Spielen!", 320, 462, 30, style::white, style::outline, 6);
  });
}

}  // namespace ending
