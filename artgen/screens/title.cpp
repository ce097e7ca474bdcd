/*
 * Paints the title menu: background() builds the evening site in layers, from sky, sun, town,
 * ground, building and crane through the sign board, foreground, lettering and hero to the name
 * plate, each layer covering the ones before it. highlight() paints a single lit sign at button
 * size. Both read the same signs table, so a lit sign carries the label of the plain plank at
 * titleSignX/titleSignY that it is drawn over. Sizes and positions come from title.h and
 * state/gamenumbers.h.
 */
#include "artgen/screens/title.h"

#include "artgen/cast/animals.h"
#include "artgen/cast/hero.h"
#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"
#include "artgen/screens/backdrop.h"
#include "state/gamenumbers.h"

using namespace castdraw;

namespace title {
namespace {

struct Sign {
  const char* label;
  int x, y;  // where its lit look is drawn over the title
};
// The order matters: highlight() picks entry button - 1, so button 1 is the first entry.
const Sign signs[titleSignCount] = {{"SCHLIMMPHASE", titleSignX[0], titleSignY[0]},
                                    {"NORMALPROZESS", titleSignX[1], titleSignY[1]},
                                    {"SCHLAPPSTUFE", titleSignX[2], titleSignY[2]}};

const Colour boardGreen = {0.16, 0.30, 0.22};
const Colour plankWood = {0.74, 0.54, 0.32};
const Colour plankText = {0.30, 0.17, 0.08};
const Colour litYellow = {1.00, 0.86, 0.20};
const Colour litGlow = {1.00, 0.96, 0.60};
const Colour litText = {0.80, 0.10, 0.05};
const Colour plateDark = {0.13, 0.13, 0.17};
const Colour hazardBlack = {0.12, 0.11, 0.10};

const double horizonY = 392;
const double vultureX = 520, vultureY = 58;

// A small lit disc of radius 1.8, used as a nail head on the planks.
void nail(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  ellipsePath(cr, x, y, 1.8, 1.8);
  paintLit(cr, style::concrete, light::figure, 1.0);
}

void plainPlank(cairo_t* cr, const Sign& s) {
  // The plank is inset by 2 on every side of the button rectangle, so it is 200 by 26 for a 204 by
  // 30 button.
  double x = s.x + 2, y = s.y + 2, w = buttonWidth - 4, h = buttonHeight - 4;
  cairo_new_path(cr);
  roundedRectPath(cr, x, y, w, h, 3);
  paintLit(cr, plankWood, light::figure, 1.6);
  nail(cr, x + 6, y + h / 2);
  nail(cr, x + w - 6, y + h / 2);
  // Centred horizontally on the sign, with the text baseline 6 below the plank's middle.
  outlinedText(cr, s.label, s.x + buttonWidth / 2.0, y + h / 2 + 6, 16, plankText,
               mix(plankWood, style::white, 0.4), 0);
}

void signBoard(cairo_t* cr) {
  // Two wooden posts run from y 100 to 170 below the green board.
  limb(cr, 60, 100, 60, 170, 7, style::wood);
  limb(cr, 172, 100, 172, 170, 7, style::wood);
  cairo_new_path(cr);
  roundedRectPath(cr, 5, 8, 224, 108, 6);
  paintLit(cr, boardGreen, light::figure, 2);
  for (const Sign& s : signs) plainPlank(cr, s);
}

void namePlate(cairo_t* cr) {
  // The plate hangs from the crane's hook below the vulture's perch.
  const double hookX = 518, hookY = 172;
  const double left = 398, top = 190, right = 638, bottom = 230;
  limb(cr, hookX, 142, hookX, hookY - 6, 1.4, style::steel);
  limb(cr, hookX, hookY, left + 14, top, 1.3, style::steel);
  limb(cr, hookX, hookY, right - 14, top, 1.3, style::steel);
  cairo_new_path(cr);
  cairo_arc(cr, hookX, hookY - 2, 4, -0.5, 3.6);
  strokeOutlined(cr, style::steel, 1.8, 3.4);
  cairo_new_path(cr);
  roundedRectPath(cr, left, top, right - left, bottom - top, 4);
  paintLit(cr, style::helmetYellow, light::figure, 2);
  // The clip to the rounded plate keeps the stripes inside it, and restore removes the clip before
  // the name field is drawn.
  cairo_save(cr);
  roundedRectPath(cr, left, top, right - left, bottom - top, 4);
  cairo_clip(cr);
  setColour(cr, hazardBlack);
  // Hazard stripes are parallelograms 8 wide, every 16 along the plate, each leaning 40 to the
  // right from bottom to top. They start at left - 40 so the plate's left edge is covered at the
  // top too. All stripes are filled in one go below.
  for (double x = left - 40; x < right; x += 16) {
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x + 8, bottom);
    cairo_line_to(cr, x + 8 + 40, top);
    cairo_line_to(cr, x + 40, top);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  roundedRectPath(cr, left + 4, top + 5, 66, bottom - top - 10, 3);
  paintFlat(cr, plateDark, 1.4);
  outlinedText(cr, "NAME:", left + 37, top + 26, 15, litYellow, style::outline, 0);
  cairo_new_path(cr);
  // The dark name field spans from playerNameX - 4 to 4 short of the plate's right edge and is 24
  // high.
  cairo_rectangle(cr, playerNameX - 4, playerNameY - 4, right - 4 - (playerNameX - 4), 24);
  paintFlat(cr, plateDark, 1.4);
}

void titleLettering(cairo_t* cr) {
  // A soft dark shadow first so the letters stand off the sky and the building.
  cairo_save(cr);
  // The shadow pass is offset by (4, 5) and drawn entirely in the outline colour.
  cairo_translate(cr, 4, 5);
  outlinedText(cr, "100%", 246, 262, 96, style::outline, style::outline, 10);
  outlinedText(cr, "FEIERABENDJOB", 246, 324, 46, style::outline, style::outline, 9);
  cairo_restore(cr);
  // Each word is drawn twice: first with the wide coloured border, then with a narrower dark
  // border on top, which gives a double rim.
  outlinedText(cr, "100%", 246, 262, 96, style::helmetYellow, style::balloonRed, 10);
  outlinedText(cr, "100%", 246, 262, 96, style::helmetYellow, style::outline, 4);
  outlinedText(cr, "FEIERABENDJOB", 246, 324, 46, style::white, style::heroOveralls, 9);
  outlinedText(cr, "FEIERABENDJOB", 246, 324, 46, style::white, style::outline, 3.5);
}

void heroOnTitle(cairo_t* cr) {
  // The hero surface is drawn at (472, 292) at twice its size and destroyed once it has been
  // painted.
  cairo_surface_t* zandor = hero::standing(1);
  cairo_save(cr);
  cairo_translate(cr, 472, 292);
  cairo_scale(cr, 2, 2);
  cairo_set_source_surface(cr, zandor, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(zandor);
}

void foreground(cairo_t* cr) {
  backdrop::fence(cr, horizonY - 4, -20, 660);
  // A sand heap and a stack of planks in the front of the site.
  cairo_new_path(cr);
  // The sand heap curves from x 250 to x 420 along the bottom edge and rises to about y 410.
  cairo_move_to(cr, 250, screenHeight);
  cairo_curve_to(cr, 280, 410, 380, 410, 420, screenHeight);
  cairo_close_path(cr);
  paintLit(cr, {0.90, 0.74, 0.46}, light::figure, 2);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    // Each of the three planks lies 4 further right, 8 narrower and 9 higher than the one below
    // it; for i = 2 the plank is at x 38, y 432, 134 wide.
    roundedRectPath(cr, 30 + i * 4, 450 - i * 9, 150 - i * 8, 9, 2);
    paintLit(cr, style::wood, light::figure, 1.6);
  }
}

}  // namespace

cairo_surface_t* background() {
  return paintedPicture(screenWidth, screenHeight, [&](cairo_t* cr) {
    backdrop::eveningSky(cr, horizonY);
    backdrop::settingSun(cr, 300, horizonY, 64);
    backdrop::distantTown(cr, horizonY, 5);
    backdrop::siteGround(cr, horizonY);
    backdrop::building(cr, 28, 176, 166, horizonY + 6, false);
    // The crane's vertical argument is vultureY plus the vulture's feet offset plus 1, which ties
    // the crane to where the vulture is placed.
    backdrop::crane(cr, 606, vultureY + animals::vultureFeetY + 1, 380, horizonY + 4);
    signBoard(cr);
    foreground(cr);
    titleLettering(cr);
    heroOnTitle(cr);
    namePlate(cr);
  });
}

cairo_surface_t* highlight(int button) {
  // The button number is clamped to 1..titleSignCount, so 0 selects the first sign and any number
  // above the count selects the last.
  const Sign& s = signs[(button < 1 ? 1 : button > titleSignCount ? titleSignCount : button) - 1];
  return paintedPicture(buttonWidth, buttonHeight, [&](cairo_t* cr) {
    // The glow fills the whole picture so it hides the plain plank beneath it.
    cairo_new_path(cr);
    // The glow is filled without an outline, out to the picture's full edges.
    roundedRectPath(cr, 0, 0, buttonWidth, buttonHeight, 3);
    setColour(cr, litGlow);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The lit plank is inset by 2.5 so a rim of glow shows around it.
    roundedRectPath(cr, 2.5, 2.5, buttonWidth - 5, buttonHeight - 5, 3);
    paintLit(cr, litYellow, light::figure, 1.6);
    nail(cr, 8.5, buttonHeight / 2.0);
    nail(cr, buttonWidth - 8.5, buttonHeight / 2.0);
    outlinedText(cr, s.label, buttonWidth / 2.0, buttonHeight / 2.0 + 6, 16, litText, style::white, 3);
  });
}

}  // namespace title
