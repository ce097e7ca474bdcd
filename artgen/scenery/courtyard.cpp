// The courtyard layer: the neighbours' houses, the site's fence, trailer and heaps, and the gap
// in the fence where the building stands.
#include <cmath>

#include "artgen/draw/lighting.h"
#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"
#include "state/gamenumbers.h"

namespace {

const int courtWidth = 1280, courtHeight = 140;
const int courtGround = 128;  // the courtyard floor, just below the top of the parapet wall
// The courtyard is the building's layer: the gap in the fence for the building, a little wider so
// that its climbers stand in it too.
const int buildingGapLeft = buildingX - 6, buildingGapRight = buildingX + floorWidth + 10;

const Colour plaster = {0.93, 0.80, 0.55};
const Colour timber = {0.36, 0.22, 0.12};
const Colour shutterGreen = {0.20, 0.50, 0.30};

// Low brick walls close the courtyard where the neighbours' houses do not.
void courtyardWall(cairo_t* cr, double x0, double x1) {
  // Brick courses from y 104 down, a concrete cap at 100 to 105 overhanging 2 pixels on each side,
  // and a 25% shadow strip under the cap.
  const double top = 100;
  brickCourses(cr, x0, top + 4, x1 - x0, courtHeight - top, 16, 6, shade(style::brick, 0.92),
               mortar, 21);
  cairo_rectangle(cr, x0 - 2, top, x1 - x0 + 4, 5);
  fillAndOutline(cr, style::concrete, 1.2);
  cairo_rectangle(cr, x0, top + 5, x1 - x0, 3);
  setColour(cr, style::outline, 0.25);
  cairo_fill(cr);
}

// Mobile site fence panels: a tube frame with wire mesh the far town shows through.
void siteFence(cairo_t* cr, double x0, double x1) {
  // Panels of 46 start at x0 and repeat while x < x1 − 1, so the last one can run past x1. Each
  // gets wires every 5 from x + 4.5 and every 6 from y 98.5, then the frame over the mesh and a
  // concrete foot straddling its left joint.
  const double top = 92, panel = 46;
  const Colour tube = {0.78, 0.80, 0.82};
  for (double x = x0; x < x1 - 1; x += panel) {
    for (double mx = x + 4.5; mx < x + panel - 2; mx += 5)
      strokeLine(cr, mx, top + 2, mx, courtGround, tube, 1);
    for (double my = top + 6.5; my < courtGround; my += 6)
      strokeLine(cr, x + 2, my, x + panel - 2, my, tube, 1);
    cairo_rectangle(cr, x + 1, top, panel - 2, courtGround - top + 4);
    strokeOutlined(cr, tube, 1.6, 3.4);
    cairo_rectangle(cr, x - 5, courtGround - 4, 12, 8);  // concrete foot between two panels
    fillAndOutline(cr, style::concrete, 1.2);
  }
}

void leafyTree(cairo_t* cr, double x, double crownY, double radius, uint32_t seed) {
  // The trunk tapers from the ground up into the crown, where the puffs cover its top.
  cairo_move_to(cr, x - 6, courtGround);
  cairo_curve_to(cr, x - 4, crownY + 30, x - 5, crownY + 20, x - 10, crownY + 4);
  cairo_line_to(cr, x + 8, crownY + 2);
  cairo_curve_to(cr, x + 4, crownY + 20, x + 5, crownY + 30, x + 7, courtGround);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.45, 0.30, 0.17});
  SeededRandom random = SeededRandom::congruential(seed);
  struct Puff {
    double x, y, r;
  } puffs[11];
  // Eleven puffs at a random angle and 0.2 to 0.62 of radius out, spread 1.15 times wide and 0.8
  // times high; radius 58 gives puff radii from 20.9 to 29.
  for (int i = 0; i < 11; ++i) {
    double a = random.range(0, 2 * pi), d = random.range(0.2, 0.62) * radius;
    puffs[i] = {x + std::cos(a) * d * 1.15, crownY + std::sin(a) * d * 0.8,
                radius * random.range(0.36, 0.5)};
  }
  // The puffs are stored first, so the rim, body and highlight passes all use the same ones; rims
  // go first, so the crown gets one outline.
  for (auto& p : puffs) {
    fillDisc(cr, p.x, p.y, p.r + 1.6, style::outline);
  }
  for (auto& p : puffs) litBall(cr, p.x, p.y, p.r, style::foliage, false);
  // Highlights only on the first six puffs.
  for (int i = 0; i < 6; ++i) {
    auto& p = puffs[i];
    fillDisc(cr, p.x - p.r * 0.3, p.y - p.r * 0.35, p.r * 0.4, style::grass, 0.8);
  }
}

// Shutters 0.45 w wide hang outside both sides of the pane; the white bars cross at half the width
// and 0.45 of the height, and a faint diagonal gives a glint.
void shutteredWindow(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x - w * 0.45, y, w * 0.45, h);
  fillAndOutline(cr, shutterGreen, 1.2);
  cairo_rectangle(cr, x + w, y, w * 0.45, h);
  fillAndOutline(cr, shutterGreen, 1.2);
  cairo_rectangle(cr, x, y, w, h);
  fillAndOutline(cr, windowGlass, 1.4);
  strokeLine(cr, x + w / 2, y, x + w / 2, y + h, style::white, 1.2);
  strokeLine(cr, x, y + h * 0.45, x + w, y + h * 0.45, style::white, 1.2);
  cairo_move_to(cr, x + 2, y + h * 0.4);
  cairo_line_to(cr, x + w * 0.4, y + 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void flowerBox(cairo_t* cr, double x, double y, double w) {
  // Seeded from x, so each box has its own fixed flowers: one every 3.5 pixels with up to 1 pixel
  // of jitter in height, red or yellow by a coin flip, and the box drawn after them over their
  // lower halves.
  SeededRandom random = SeededRandom::congruential(static_cast<uint32_t>(x));
  for (double fx = x + 2; fx < x + w - 1; fx += 3.5) {
    cairo_arc(cr, fx, y - 1.5 + random.range(-1, 1), 1.8, 0, 2 * pi);
    setColour(cr, random.below(2) ? style::balloonRed : style::helmetYellow);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x, y, w, 4);
  fillAndOutline(cr, {0.60, 0.36, 0.18}, 1.1);
}

// A neighbour's bare side wall of ochre plaster where the courtyard poster hangs.
void firewallHouse(cairo_t* cr, double x0, double x1) {
  const double top = 14;
  cairo_rectangle(cr, x0, top, x1 - x0, courtGround - top);
  paintLit(cr, plaster, light::site);
  cairo_rectangle(cr, x0 - 3, top - 6, x1 - x0 + 6, 6);
  fillAndOutline(cr, roofTile, 1.4);
  // plaster fallen off in places shows the brick behind
  const double patches[][4] = {{40, 70, 22, 12}, {210, 40, 18, 10}, {-60, 88, 26, 14}};
  for (auto& p : patches) {
    // A negative first value counts from the right edge x1, others from x0: with x1 1496, the
    // patch at −60 starts at 1436.
    double px = p[0] < 0 ? x1 + p[0] : x0 + p[1] * 0 + p[0];
    brickCourses(cr, px, p[1], p[2], p[3], 8, 4, style::brick, mortar, 5);
    cairo_rectangle(cr, px, p[1], p[2], p[3]);
    setColour(cr, shade(plaster, 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // a drainpipe down the wall
  cairo_rectangle(cr, x0 + 96, top, 4, courtGround - top);
  fillAndOutline(cr, style::steel, 1.1);
  // Dark brackets every 22 rows from y 26 down the pipe at x0 + 96.
  for (double y = top + 12; y < courtGround; y += 22) {
    cairo_rectangle(cr, x0 + 95, y, 6, 2);
    setColour(cr, style::outline);
    cairo_fill(cr);
  }
  shutteredWindow(cr, x0 + 34, 28, 14, 18);
  shutteredWindow(cr, x1 - 56, 30, 14, 18);
}

void siteTrailer(cairo_t* cr, double x) {
  const double w = 112, top = 74, bottom = 116;
  const Colour trailerGreen = {0.26, 0.52, 0.32};
  // Wheels go first: centred at y 120 with radius 7, their tops above 116 are covered by the body
  // drawn next.
  for (double wx : {x + 22, x + w - 22}) {
    cairo_arc(cr, wx, bottom + 4, 7, 0, 2 * pi);
    fillAndOutline(cr, {0.20, 0.18, 0.17});
    fillDisc(cr, wx, bottom + 4, 2.5, style::concrete);
  }
  cairo_rectangle(cr, x, top, w, bottom - top);
  paintLit(cr, trailerGreen, light::site);
  for (double px = x + 6; px < x + w; px += 7)
    strokeLine(cr, px, top + 2, px, bottom - 1, shade(trailerGreen, 0.85), 1);
  // arched roof and stovepipe
  cairo_move_to(cr, x - 3, top + 1);
  // The roof curve closes along its chord at top + 1, over the body's top row.
  cairo_curve_to(cr, x + 10, top - 10, x + w - 10, top - 10, x + w + 3, top + 1);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.58, 0.56, 0.54});
  // The stovepipe is drawn after the roof and stands in front of it, with a 9-wide cap.
  cairo_rectangle(cr, x + 84, top - 20, 5, 14);
  fillAndOutline(cr, {0.25, 0.25, 0.27}, 1.2);
  cairo_rectangle(cr, x + 82, top - 22, 9, 3);
  fillAndOutline(cr, {0.25, 0.25, 0.27}, 1.2);
  // window, door, sign
  cairo_rectangle(cr, x + 10, top + 8, 22, 14);
  fillAndOutline(cr, windowGlass, 1.4);
  strokeLine(cr, x + 21, top + 8, x + 21, top + 22, {0.95, 0.92, 0.8}, 1.4);
  // The door runs from x + 80 to 97 down to the body's bottom, with a wooden step under it from
  // 116 to 120.
  cairo_rectangle(cr, x + 80, top + 6, 17, bottom - top - 6);
  fillAndOutline(cr, shade(trailerGreen, 0.8), 1.4);
  fillDisc(cr, x + 93, top + 24, 1.3, style::helmetYellow);
  cairo_rectangle(cr, x + 35, top + 9, 42, 10);
  fillAndOutline(cr, {0.98, 0.95, 0.85}, 1.1);
  centredText(cr, "BAULEITUNG", x + 56, top + 16.5, 5.4, style::outline);
  cairo_rectangle(cr, x + 76, bottom, 24, 4);
  fillAndOutline(cr, style::wood, 1.2);
}

void brickPallet(cairo_t* cr, double x, double bottom) {
  cairo_rectangle(cr, x, bottom - 4, 30, 4);
  fillAndOutline(cr, style::wood, 1.2);
  // Rows of 3, 3 and 2 bricks, each row 6 higher and 4.5 further right.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3 - (row == 2); ++col) {
      cairo_rectangle(cr, x + 1 + col * 9.5 + row * 4.5, bottom - 10 - row * 6, 9, 6);
      fillAndOutline(cr, style::brick, 1.1);
    }
}

void sandHeap(cairo_t* cr, double x, double bottom) {
  cairo_move_to(cr, x, bottom);
  cairo_curve_to(cr, x + 14, bottom - 20, x + 30, bottom - 24, x + 44, bottom - 20);
  cairo_curve_to(cr, x + 54, bottom - 16, x + 62, bottom - 6, x + 70, bottom);
  cairo_close_path(cr);
  paintLit(cr, {0.93, 0.78, 0.45}, light::site);
  // The handle rises from the heap's top to the right; the blade drawn after it covers its lower
  // end.
  strokeLine(cr, x + 40, bottom - 20, x + 54, bottom - 44, style::wood, 2);  // a shovel stuck in
  cairo_rectangle(cr, x + 37, bottom - 22, 7, 8);
  fillAndOutline(cr, style::steel, 1.1);
}

// The old half-timbered house next to the site.
void timberHouse(cairo_t* cr, double x) {
  const double w = 200, eaves = 34;
  cairo_rectangle(cr, x, eaves, w, courtGround - eaves);
  paintLit(cr, {0.98, 0.94, 0.84}, light::site);
  // beams: sills, posts and braces
  for (double y : {eaves, eaves + 46.0, courtGround - 3.0}) {
    // Three beams: under the eaves, 46 rows lower and at the ground.
    cairo_rectangle(cr, x, y, w, 4);
    setColour(cr, timber);
    cairo_fill(cr);
  }
  // Posts every 28.6; bays 0 and 6 get braces, bays 1 to 5 a window and flower box at bay x + 9.
  for (double px = x; px <= x + w - 4; px += 28.6) {
    cairo_rectangle(cr, px, eaves, 4, courtGround - eaves);
    setColour(cr, timber);
    cairo_fill(cr);
  }
  for (int bay : {0, 6}) {
    double bx = x + bay * 28.6;
    strokeLine(cr, bx + 2, eaves + 46, bx + 30, eaves + 2, timber, 3);
    strokeLine(cr, bx + 2, courtGround - 2, bx + 30, eaves + 48, timber, 3);
  }
  for (int bay = 1; bay < 6; ++bay) {
    double wx = x + bay * 28.6 + 9;
    shutteredWindow(cr, wx, eaves + 12, 12, 18);
    flowerBox(cr, wx - 2, eaves + 31, 16);
  }
  shutteredWindow(cr, x + 66, courtGround - 36, 12, 18);
  // steep tiled roof with a dormer and a chimney
  cairo_rectangle(cr, x + 148, 0, 10, 20);
  fillAndOutline(cr, style::brickDark, 1.4);
  // The chimney at x + 148 is drawn before the roof so the roof covers its foot; the roof runs
  // from x − 8 at the eaves up to x + 26 and x + 174 at y −6, above the picture's top.
  cairo_move_to(cr, x - 8, eaves + 2);
  cairo_line_to(cr, x + 26, -6);
  cairo_line_to(cr, x + w - 26, -6);
  cairo_line_to(cr, x + w + 8, eaves + 2);
  cairo_close_path(cr);
  paintLit(cr, roofTile, light::site);
  for (double y = 4; y < eaves; y += 6) {
    // The inset follows the roof's sides, 34 pixels in over 40 rows from y −6: y 4 gives 26 − 8.5
    // = 17.5.
    double inset = 26 - (y + 6) * 34 / 40;
    strokeLine(cr, x + inset, y, x + w - inset, y, shade(roofTile, 0.82), 1);
  }
  // Dormer: a wall, a gable peaking at y 2, and its window.
  cairo_rectangle(cr, x + 88, 10, 24, 16);
  fillAndOutline(cr, {0.98, 0.94, 0.84}, 1.4);
  cairo_move_to(cr, x + 84, 11);
  cairo_line_to(cr, x + 100, 2);
  cairo_line_to(cr, x + 116, 11);
  cairo_close_path(cr);
  fillAndOutline(cr, shade(roofTile, 0.9), 1.4);
  cairo_rectangle(cr, x + 94, 14, 12, 10);
  fillAndOutline(cr, windowGlass, 1.2);
}

void portableToilet(cairo_t* cr, double x) {
  const Colour blue = {0.20, 0.42, 0.80};
  // The body runs from y 84 to the ground, with a wider cap at 78 to 86 over its top, then a door
  // panel, a round window and a small red square.
  roundedRectPath(cr, x, 84, 30, courtGround - 84, 3);
  paintLit(cr, blue, light::site);
  roundedRectPath(cr, x - 2, 78, 34, 8, 3);
  fillAndOutline(cr, {0.85, 0.88, 0.92});
  cairo_rectangle(cr, x + 4, 90, 22, courtGround - 92);
  fillAndOutline(cr, shade(blue, 0.9), 1.2);
  cairo_arc(cr, x + 15, 96, 2.6, 0, 2 * pi);  // the little heart window
  setColour(cr, style::outline);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 20, 106, 4, 4);
  setColour(cr, style::balloonRed);
  cairo_fill(cr);
}

void rubbleSkip(cairo_t* cr, double x) {
  const double top = 106;
  // The fixed seed 77 gives the same pile each time; nine pieces at 5-pixel steps stick up 1 to 7
  // rows above the rim, and the skip painted next covers their lower parts.
  SeededRandom random = SeededRandom::congruential(77);
  for (int i = 0; i < 9; ++i) {
    double rx = x + 6 + i * 5, ry = top - random.range(1, 7);
    cairo_rectangle(cr, rx, ry, random.range(5, 9), random.range(4, 8));
    fillAndOutline(cr, random.below(2) ? style::brick : style::concrete, 1);
  }
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x + 56, top);
  cairo_line_to(cr, x + 50, courtGround);
  cairo_line_to(cr, x + 6, courtGround);
  cairo_close_path(cr);
  paintLit(cr, {0.95, 0.68, 0.12}, light::site);
  strokeLine(cr, x + 3, top + 6, x + 53, top + 6, shade({0.95, 0.68, 0.12}, 0.8), 1.2);
}

void streetLamp(cairo_t* cr, double x) {
  // The post runs from y 40 to the ground, the lantern from 28 to 40, and the cap peaks at 22.
  cairo_rectangle(cr, x - 2, 40, 4, courtGround - 40);
  fillAndOutline(cr, {0.22, 0.30, 0.26}, 1.2);
  cairo_move_to(cr, x - 8, 40);
  cairo_line_to(cr, x + 8, 40);
  cairo_line_to(cr, x + 5, 28);
  cairo_line_to(cr, x - 5, 28);
  cairo_close_path(cr);
  fillAndOutline(cr, {1.0, 0.93, 0.65}, 1.3);
  cairo_move_to(cr, x - 9, 29);
  cairo_line_to(cr, x, 22);
  cairo_line_to(cr, x + 9, 29);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.22, 0.30, 0.26}, 1.3);
}

}  // namespace

cairo_surface_t* makeCourtyard() {
  return paintedPicture(courtWidth, courtHeight, [&](cairo_t* cr) {
    // Trees go first, so the walls and fences drawn next cover their trunks.
    drawWrapped(courtWidth, [&](double dx) { leafyTree(cr, 338 + dx, 44, 58, 11); });
    drawWrapped(courtWidth, [&](double dx) { leafyTree(cr, 1110 + dx, 62, 38, 12); });
    // The building stands in the gap of the fence: behind its floors the courtyard stays open, so
    // nothing the player cannot see shields the climbers inside it from the machine's gun.
    drawWrapped(courtWidth, [&](double dx) {
      courtyardWall(cr, 196 + dx, 432 + dx);
      siteFence(cr, 432 + dx, buildingGapLeft + dx);
      siteFence(cr, buildingGapRight + dx, 800 + dx);
      courtyardWall(cr, 1000 + dx, 1200 + dx);
    });
    drawWrapped(courtWidth, [&](double dx) { firewallHouse(cr, 1196 + dx, 1196 + 300 + dx); });
    // The trailer, from x 428 to 540, stands over the fence's start at 432, and the pallet at 540
    // stands at its right end.
    drawWrapped(courtWidth, [&](double dx) { siteTrailer(cr, 428 + dx); });
    drawWrapped(courtWidth, [&](double dx) { brickPallet(cr, 540 + dx, courtGround); });
    // The sand heap starts right at the fence gap's right edge.
    drawWrapped(courtWidth, [&](double dx) { sandHeap(cr, buildingGapRight + dx, courtGround); });
    drawWrapped(courtWidth, [&](double dx) { timberHouse(cr, 800 + dx); });
    drawWrapped(courtWidth, [&](double dx) { portableToilet(cr, 1034 + dx); });
    drawWrapped(courtWidth, [&](double dx) { rubbleSkip(cr, 1132 + dx); });
    drawWrapped(courtWidth, [&](double dx) { streetLamp(cr, 272 + dx); });
  });
}
