// The six parallax layer pictures. Each one wraps left to right without a seam, since the game
// tiles them side by side at every camera position.
#include <cmath>

#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"

namespace {

const int skyWidth = 1280, skyHeight = 300;
const int farWidth = 1280, farHeight = 60;
const int courtWidth = 1280, courtHeight = 140;
const int courtGround = 128;  // the courtyard floor, just below the top of the parapet wall
// The building's columns in the courtyard picture (it stands at x 576 to 726 with its climbers).
const int buildingGapLeft = 570, buildingGapRight = 736;
const int parapetWidth = 1920, parapetHeight = 50;
const int frontWidth = 1920, frontHeight = 150;
const int bushWidth = 1600, bushHeight = 55;

const Colour plaster = {0.93, 0.80, 0.55};
const Colour mortar = {0.80, 0.74, 0.64};
const Colour roofTile = {0.72, 0.26, 0.16};
const Colour timber = {0.36, 0.22, 0.12};
const Colour windowGlass = {0.30, 0.42, 0.55};
const Colour shutterGreen = {0.20, 0.50, 0.30};
const Colour signYellow = {1.00, 0.84, 0.15};

// --- sky -----------------------------------------------------------------------------------

// A fair-weather cumulus: a dome of puffs, biggest in the middle, on a flat base at y.
void cloud(cairo_t* cr, double x, double y, double size, uint32_t seed) {
  SiteRandom random(seed);
  struct Puff {
    double x, y, r;
  };
  Puff puffs[9];
  int count = 5 + random.below(4);
  for (int i = 0; i < count; ++i) {
    double along = (i + 0.5) / count - 0.5;
    double r = size * (0.62 - 0.7 * std::fabs(along)) * random.range(0.85, 1.1);
    puffs[i] = {x + along * size * 2.2, y - r * 0.75 - random.range(0, size * 0.1), r};
  }
  auto body = [&](double dx, double dy) {
    for (int i = 0; i < count; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, puffs[i].x + dx, puffs[i].y + dy, puffs[i].r, 0, 2 * pi);
    }
    roundedRectPath(cr, x - size * 1.15 + dx, y - size * 0.34 + dy, size * 2.3, size * 0.34,
                size * 0.17);
  };
  // a soft blue-grey shadow, the white body, its shaded underside, a rim of light on top
  body(3, 3);
  cairo_set_source_rgba(cr, 0.60, 0.70, 0.86, 0.5);
  cairo_fill(cr);
  body(0, 0);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_set_source_rgb(cr, 0.97, 0.98, 1.0);
  cairo_fill(cr);
  cairo_pattern_t* underside = cairo_pattern_create_linear(0, y - size * 0.45, 0, y);
  cairo_pattern_add_color_stop_rgba(underside, 0, 0.72, 0.80, 0.92, 0);
  cairo_pattern_add_color_stop_rgba(underside, 1, 0.72, 0.80, 0.92, 0.9);
  cairo_set_source(cr, underside);
  cairo_paint(cr);
  cairo_pattern_destroy(underside);
  for (int i = 0; i < count; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, puffs[i].x - puffs[i].r * 0.25, puffs[i].y - puffs[i].r * 0.3, puffs[i].r * 0.6,
              0, 2 * pi);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
}

void paintSkyGradient(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, skyHeight);
  addColourStop(sky, 0, style::skyTop);
  addColourStop(sky, 0.75, style::skyBottom);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.93, 0.86);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
}

// --- far wall ------------------------------------------------------------------------------

const Colour haze = {0.66, 0.78, 0.92};

Colour hazy(const Colour& c, double amount = 0.4) { return mix(c, haze, amount); }

void distantHouse(cairo_t* cr, double x, double w, double eaves, double peak, const Colour& wall,
                  const Colour& roof) {
  cairo_rectangle(cr, x, eaves, w, farHeight - eaves);
  setColour(cr, wall);
  cairo_fill(cr);
  cairo_move_to(cr, x - 2, eaves + 1);
  cairo_line_to(cr, x + w / 2, peak);
  cairo_line_to(cr, x + w + 2, eaves + 1);
  cairo_close_path(cr);
  setColour(cr, roof);
  cairo_fill(cr);
  for (double wx = x + 4; wx + 3 < x + w; wx += 8) {
    cairo_rectangle(cr, wx, eaves + 4, 3, 4);
    setColour(cr, hazy(windowGlass, 0.4));
    cairo_fill(cr);
  }
}

void distantChurch(cairo_t* cr, double x) {
  Colour stone = hazy({0.80, 0.74, 0.62});
  cairo_rectangle(cr, x, 4, 12, farHeight);
  setColour(cr, stone);
  cairo_fill(cr);
  cairo_move_to(cr, x - 1, 5);
  cairo_line_to(cr, x + 6, -6);
  cairo_line_to(cr, x + 13, 5);
  cairo_close_path(cr);
  setColour(cr, hazy({0.25, 0.50, 0.40}));
  cairo_fill(cr);
  fillDisc(cr, x + 6, 9, 2, hazy(style::helmetYellow, 0.3));
}

void distantTree(cairo_t* cr, double x, double y, double r) {
  fillDisc(cr, x, y, r, hazy(style::foliage, 0.5));
  fillDisc(cr, x - r * 0.3, y - r * 0.3, r * 0.5, hazy(style::grass, 0.45));
}

void distantCrane(cairo_t* cr, double x) {
  Colour yellow = hazy(style::helmetYellow, 0.45);
  strokeLine(cr, x, farHeight, x, 1, yellow, 2);
  strokeLine(cr, x - 14, 2, x + 30, 2, yellow, 1.6);
  strokeLine(cr, x + 22, 2, x + 22, 10, hazy(style::outline, 0.5), 0.8);
}

void cityWallTop(cairo_t* cr) {
  const double top = 18;
  Colour stone = hazy({0.76, 0.68, 0.56}, 0.45);
  cairo_rectangle(cr, 0, top, farWidth, farHeight - top);
  setColour(cr, stone);
  cairo_fill(cr);
  for (double x = 0; x < farWidth; x += 16) {  // battlements, 80 per picture width
    cairo_rectangle(cr, x, top - 4, 9, 4);
    setColour(cr, stone);
    cairo_fill(cr);
  }
  for (double y = top + 6; y < farHeight; y += 6)
    for (double x = (static_cast<int>(y) / 6 % 2) * 8; x < farWidth; x += 16)
      strokeLine(cr, x, y, x + 12, y, shade(stone, 0.9), 0.8);
  strokeLine(cr, 0, top + 0.5, farWidth, top + 0.5, shade(stone, 1.15), 1);
}

// --- courtyard -----------------------------------------------------------------------------

// Low brick walls close the courtyard where the neighbours' houses do not.
void courtyardWall(cairo_t* cr, double x0, double x1) {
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
  cairo_move_to(cr, x - 6, courtGround);
  cairo_curve_to(cr, x - 4, crownY + 30, x - 5, crownY + 20, x - 10, crownY + 4);
  cairo_line_to(cr, x + 8, crownY + 2);
  cairo_curve_to(cr, x + 4, crownY + 20, x + 5, crownY + 30, x + 7, courtGround);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.45, 0.30, 0.17});
  SiteRandom random(seed);
  struct Puff {
    double x, y, r;
  } puffs[11];
  for (int i = 0; i < 11; ++i) {
    double a = random.range(0, 2 * pi), d = random.range(0.2, 0.62) * radius;
    puffs[i] = {x + std::cos(a) * d * 1.15, crownY + std::sin(a) * d * 0.8,
                radius * random.range(0.36, 0.5)};
  }
  for (auto& p : puffs) {
    fillDisc(cr, p.x, p.y, p.r + 1.6, style::outline);
  }
  for (auto& p : puffs) litBall(cr, p.x, p.y, p.r, style::foliage, false);
  for (int i = 0; i < 6; ++i) {
    auto& p = puffs[i];
    fillDisc(cr, p.x - p.r * 0.3, p.y - p.r * 0.35, p.r * 0.4, style::grass, 0.8);
  }
}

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
  SiteRandom random(static_cast<uint32_t>(x));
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
  fillOutlinedWithLight(cr, plaster);
  cairo_rectangle(cr, x0 - 3, top - 6, x1 - x0 + 6, 6);
  fillAndOutline(cr, roofTile, 1.4);
  // plaster fallen off in places shows the brick behind
  const double patches[][4] = {{40, 70, 22, 12}, {210, 40, 18, 10}, {-60, 88, 26, 14}};
  for (auto& p : patches) {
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
  for (double wx : {x + 22, x + w - 22}) {
    cairo_arc(cr, wx, bottom + 4, 7, 0, 2 * pi);
    fillAndOutline(cr, {0.20, 0.18, 0.17});
    fillDisc(cr, wx, bottom + 4, 2.5, style::concrete);
  }
  cairo_rectangle(cr, x, top, w, bottom - top);
  fillOutlinedWithLight(cr, trailerGreen);
  for (double px = x + 6; px < x + w; px += 7)
    strokeLine(cr, px, top + 2, px, bottom - 1, shade(trailerGreen, 0.85), 1);
  // arched roof and stovepipe
  cairo_move_to(cr, x - 3, top + 1);
  cairo_curve_to(cr, x + 10, top - 10, x + w - 10, top - 10, x + w + 3, top + 1);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.58, 0.56, 0.54});
  cairo_rectangle(cr, x + 84, top - 20, 5, 14);
  fillAndOutline(cr, {0.25, 0.25, 0.27}, 1.2);
  cairo_rectangle(cr, x + 82, top - 22, 9, 3);
  fillAndOutline(cr, {0.25, 0.25, 0.27}, 1.2);
  // window, door, sign
  cairo_rectangle(cr, x + 10, top + 8, 22, 14);
  fillAndOutline(cr, windowGlass, 1.4);
  strokeLine(cr, x + 21, top + 8, x + 21, top + 22, {0.95, 0.92, 0.8}, 1.4);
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
  fillOutlinedWithLight(cr, {0.93, 0.78, 0.45});
  strokeLine(cr, x + 40, bottom - 20, x + 54, bottom - 44, style::wood, 2);  // a shovel stuck in
  cairo_rectangle(cr, x + 37, bottom - 22, 7, 8);
  fillAndOutline(cr, style::steel, 1.1);
}

// The old half-timbered house next to the site.
void timberHouse(cairo_t* cr, double x) {
  const double w = 200, eaves = 34;
  cairo_rectangle(cr, x, eaves, w, courtGround - eaves);
  fillOutlinedWithLight(cr, {0.98, 0.94, 0.84});
  // beams: sills, posts and braces
  for (double y : {eaves, eaves + 46.0, courtGround - 3.0}) {
    cairo_rectangle(cr, x, y, w, 4);
    setColour(cr, timber);
    cairo_fill(cr);
  }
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
  cairo_move_to(cr, x - 8, eaves + 2);
  cairo_line_to(cr, x + 26, -6);
  cairo_line_to(cr, x + w - 26, -6);
  cairo_line_to(cr, x + w + 8, eaves + 2);
  cairo_close_path(cr);
  fillOutlinedWithLight(cr, roofTile);
  for (double y = 4; y < eaves; y += 6) {
    double inset = 26 - (y + 6) * 34 / 40;
    strokeLine(cr, x + inset, y, x + w - inset, y, shade(roofTile, 0.82), 1);
  }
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
  roundedRectPath(cr, x, 84, 30, courtGround - 84, 3);
  fillOutlinedWithLight(cr, blue);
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
  SiteRandom random(77);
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
  fillOutlinedWithLight(cr, {0.95, 0.68, 0.12});
  strokeLine(cr, x + 3, top + 6, x + 53, top + 6, shade({0.95, 0.68, 0.12}, 0.8), 1.2);
}

void streetLamp(cairo_t* cr, double x) {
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

// --- parapet wall --------------------------------------------------------------------------

void pilaster(cairo_t* cr, double x) {
  cairo_rectangle(cr, x, 4, 14, parapetHeight);
  fillOutlinedWithLight(cr, {0.84, 0.72, 0.58});
  cairo_rectangle(cr, x - 2, 0, 18, 6);
  fillAndOutline(cr, style::concrete, 1.3);
}

void entranceSign(cairo_t* cr, double x) {
  roundedRectPath(cr, x, 10, 40, 22, 2);
  fillAndOutline(cr, {0.15, 0.45, 0.25}, 1.4);
  centredText(cr, "EINGANG", x + 20, 19, 6.5, style::white);
  cairo_move_to(cr, x + 15, 22);
  cairo_line_to(cr, x + 25, 22);
  cairo_line_to(cr, x + 20, 29);
  cairo_close_path(cr);
  setColour(cr, style::white);
  cairo_fill(cr);
}

void tornPoster(cairo_t* cr, double x, double w, const Colour& paper, const char* text) {
  cairo_move_to(cr, x, 10);
  cairo_line_to(cr, x + w, 9);
  cairo_line_to(cr, x + w - 1, 32);
  cairo_line_to(cr, x + w * 0.6, 30);
  cairo_line_to(cr, x + w * 0.4, 34);
  cairo_line_to(cr, x + 1, 33);
  cairo_close_path(cr);
  fillAndOutline(cr, paper, 1.1);
  centredText(cr, text, x + w / 2, 24, 7, style::outline);
}

void ivy(cairo_t* cr, double x, uint32_t seed) {
  SiteRandom random(seed);
  for (int i = 0; i < 26; ++i) {
    double lx = x + random.range(-16, 16), ly = random.range(2, 40);
    cairo_arc(cr, lx, ly, random.range(2.2, 3.6), 0, 2 * pi);
    setColour(cr, shade(style::foliage, random.range(0.8, 1.3)));
    cairo_fill(cr);
  }
}

// --- walkway front -------------------------------------------------------------------------

const double hoardingTop = 14, hoardingBottom = 118;
const Colour hoardingWood = {0.70, 0.52, 0.32};

void hoarding(cairo_t* cr) {
  SiteRandom random(8);
  for (double x = 0; x < frontWidth; x += 16) {
    cairo_rectangle(cr, x, hoardingTop, 16, hoardingBottom - hoardingTop);
    setColour(cr, shade(hoardingWood, random.range(0.86, 1.06)));
    cairo_fill(cr);
    strokeLine(cr, x + 0.5, hoardingTop, x + 0.5, hoardingBottom, shade(hoardingWood, 0.6), 1);
    cairo_arc(cr, x + 8, hoardingTop + 16, 0.9, 0, 2 * pi);  // nail heads on the cross rails
    cairo_arc(cr, x + 8, hoardingBottom - 20, 0.9, 0, 2 * pi);
    setColour(cr, style::outline, 0.6);
    cairo_fill(cr);
  }
  for (double y : {hoardingTop + 13.0, hoardingBottom - 23.0})
    strokeLine(cr, 0, y, frontWidth, y, shade(hoardingWood, 0.7), 1);
  strokeLine(cr, 0, hoardingBottom, frontWidth, hoardingBottom, style::outline, 1.5);
}

void walkwayEdge(cairo_t* cr) {
  cairo_rectangle(cr, -2, 0, frontWidth + 4, 9);
  fillOutlinedWithTopLight(cr, style::wood);
  for (double x = 60; x < frontWidth; x += 120)
    strokeLine(cr, x, 1, x, 8, shade(style::wood, 0.6), 1);
  cairo_rectangle(cr, -2, 9, frontWidth + 4, 5);
  fillOutlinedWithTopLight(cr, style::steel);
}

void scaffoldPole(cairo_t* cr, double x) {
  cairo_rectangle(cr, x - 3, 9, 6, hoardingBottom + 16 - 9);
  fillOutlinedWithLight(cr, style::steel);
  for (double y : {11.0, 60.0}) {  // couplers
    roundedRectPath(cr, x - 5, y, 10, 6, 1.5);
    fillAndOutline(cr, shade(style::steel, 0.8), 1.2);
  }
  cairo_rectangle(cr, x - 8, hoardingBottom + 14, 16, 4);
  fillAndOutline(cr, shade(style::steel, 0.8), 1.2);
}

void brace(cairo_t* cr, double x0, double x1) {
  cairo_move_to(cr, x0, hoardingBottom + 8);
  cairo_line_to(cr, x1, 16);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 5.6);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, hoardingBottom + 8);
  cairo_line_to(cr, x1, 16);
  setColour(cr, shade(style::steel, 1.1));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
}

// The sign on every German site fence.
void warningSign(cairo_t* cr, double x, double y) {
  const double w = 92, h = 56;
  cairo_rectangle(cr, x, y, w, h);
  fillAndOutline(cr, signYellow, 1.6);
  cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  centredText(cr, "BAUSTELLE", x + w / 2, y + 16, 12, style::outline);
  centredText(cr, "Betreten verboten!", x + w / 2, y + 28, 8, style::outline);
  centredText(cr, "Eltern haften", x + w / 2, y + 40, 7.5, style::balloonRed);
  centredText(cr, "f\xC3\xBCr ihre Kinder", x + w / 2, y + 49, 7.5, style::balloonRed);
}

void billPoster(cairo_t* cr, double x, double y, double w, double h, const Colour& paper,
                const char* big, const char* small, double smallSize, const Colour& ink) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y + 1);
  cairo_line_to(cr, x + w - 1, y + h);
  cairo_line_to(cr, x + w * 0.7, y + h - 3);
  cairo_line_to(cr, x + 1, y + h + 1);
  cairo_close_path(cr);
  fillAndOutline(cr, paper, 1.2);
  centredText(cr, big, x + w / 2, y + h * 0.45, h * 0.26, ink);
  centredText(cr, small, x + w / 2, y + h * 0.8, smallSize, ink);
}

void pavement(cairo_t* cr) {
  cairo_rectangle(cr, 0, hoardingBottom, frontWidth, frontHeight - hoardingBottom);
  setColour(cr, {0.50, 0.48, 0.46});
  cairo_fill(cr);
  SiteRandom random(3);
  for (double y = hoardingBottom + 2; y < frontHeight; y += 8)
    for (double x = (static_cast<int>(y) / 8 % 2) * 6; x < frontWidth; x += 12) {
      roundedRectPath(cr, x + 0.5, y + 0.5, 11, 7, 2);
      setColour(cr, shade({0.56, 0.54, 0.52}, random.range(0.85, 1.05)));
      cairo_fill(cr);
    }
}

// --- bushes --------------------------------------------------------------------------------

const Colour darkFoliage = {0.10, 0.30, 0.12};

void bush(cairo_t* cr, double x, double w, double top, uint32_t seed) {
  SiteRandom random(seed);
  int puffs = static_cast<int>(w / 12) + 2;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < puffs; ++i) {
      double px = x + w * i / (puffs - 1);
      double r = random.range(8, 13);
      double py = top + r + random.range(0, 4) - (i % 2) * 3;
      if (pass == 0) {
        fillDisc(cr, px, py, r + 1.6, style::outline);
      } else {
        litBall(cr, px, py, r, shade(darkFoliage, random.range(0.95, 1.35)), false);
      }
    }
}

void trafficCone(cairo_t* cr, double x) {
  cairo_move_to(cr, x - 8, 24);
  cairo_line_to(cr, x - 2, 4);
  cairo_line_to(cr, x + 2, 4);
  cairo_line_to(cr, x + 8, 24);
  cairo_close_path(cr);
  fillOutlinedWithLight(cr, {0.95, 0.42, 0.10});
  cairo_rectangle(cr, x - 5, 12, 10, 4);
  setColour(cr, style::white);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 11, 24, 22, 4);
  fillAndOutline(cr, {0.85, 0.35, 0.08}, 1.3);
}

void barrier(cairo_t* cr, double x) {
  for (double lx : {x + 4, x + 52}) {
    cairo_move_to(cr, lx - 5, 30);
    cairo_line_to(cr, lx, 6);
    cairo_line_to(cr, lx + 5, 30);
    setColour(cr, style::outline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, x - 2, 6, 60, 7);
  fillAndOutline(cr, style::white, 1.4);
  cairo_save(cr);
  cairo_rectangle(cr, x - 2, 6, 60, 7);
  cairo_clip(cr);
  for (double sx = x - 2; sx < x + 60; sx += 12) {
    cairo_move_to(cr, sx, 13);
    cairo_line_to(cr, sx + 6, 6);
    cairo_line_to(cr, sx + 12, 6);
    cairo_line_to(cr, sx + 6, 13);
    cairo_close_path(cr);
    setColour(cr, style::balloonRed);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_rectangle(cr, x - 2, 6, 60, 7);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, x + 28, 3, 3, 0, 2 * pi);  // the blinking warning lamp
  fillAndOutline(cr, {1.0, 0.75, 0.15}, 1.2);
}

void rubbleHeap(cairo_t* cr, double x) {
  SiteRandom random(static_cast<uint32_t>(x) + 1);
  for (int i = 0; i < 10; ++i) {
    double rx = x + random.range(0, 40), ry = random.range(10, 20);
    cairo_move_to(cr, rx, ry);
    cairo_rel_line_to(cr, random.range(5, 10), random.range(-3, 1));
    cairo_rel_line_to(cr, random.range(0, 4), random.range(5, 9));
    cairo_rel_line_to(cr, random.range(-10, -6), random.range(0, 3));
    cairo_close_path(cr);
    fillAndOutline(cr, shade(random.below(2) ? style::brickDark : style::concrete, 0.75), 1.2);
  }
}

}  // namespace

cairo_surface_t* makeSky() {
  return paintedPicture(skyWidth, skyHeight, [&](cairo_t* cr) {
    paintSkyGradient(cr);
    const double clouds[][3] = {{90, 80, 46},   {330, 45, 30},  {520, 130, 52}, {760, 70, 36},
                                {960, 160, 42}, {1130, 45, 46}, {1250, 200, 28}, {640, 225, 24}};
    uint32_t seed = 1;
    for (auto& c : clouds) {
      drawWrapped(skyWidth, [&](double dx) { cloud(cr, c[0] + dx, c[1], c[2], seed); });
      ++seed;
    }
  });
}

cairo_surface_t* makeFarWall() {
  return paintedPicture(farWidth, farHeight, [&](cairo_t* cr) {
    SiteRandom random(42);
    const Colour walls[] = {{0.95, 0.88, 0.70}, {0.90, 0.78, 0.70}, {0.85, 0.85, 0.80}};
    const Colour roofs[] = {roofTile, style::brickDark, {0.55, 0.35, 0.30}};
    double x = -12;  // the first house straddles the wrap, so the skyline runs on across it
    while (x < farWidth - 32) {
      double w = random.range(22, 44), eaves = random.range(9, 16), peak = eaves - random.range(5, 10);
      int look = random.below(3);
      if (x > 280 && x < 330) {
        drawWrapped(farWidth, [&](double dx) { distantChurch(cr, x + dx); });
        x += 16;
        continue;
      }
      drawWrapped(farWidth, [&](double dx) {
        distantHouse(cr, x + dx, w, eaves, peak, hazy(walls[look]), hazy(roofs[look], 0.45));
      });
      x += w + random.range(-2, 10);
    }
    for (double tx : {140.0, 460.0, 700.0, 1010.0, 1200.0})
      drawWrapped(farWidth, [&](double dx) { distantTree(cr, tx + dx, 16, 8); });
    drawWrapped(farWidth, [&](double dx) { distantCrane(cr, 880 + dx); });
    cityWallTop(cr);
  });
}

cairo_surface_t* makeCourtyard() {
  return paintedPicture(courtWidth, courtHeight, [&](cairo_t* cr) {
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
    drawWrapped(courtWidth, [&](double dx) { siteTrailer(cr, 428 + dx); });
    drawWrapped(courtWidth, [&](double dx) { brickPallet(cr, 540 + dx, courtGround); });
    drawWrapped(courtWidth, [&](double dx) { sandHeap(cr, buildingGapRight + dx, courtGround); });
    drawWrapped(courtWidth, [&](double dx) { timberHouse(cr, 800 + dx); });
    drawWrapped(courtWidth, [&](double dx) { portableToilet(cr, 1034 + dx); });
    drawWrapped(courtWidth, [&](double dx) { rubbleSkip(cr, 1132 + dx); });
    drawWrapped(courtWidth, [&](double dx) { streetLamp(cr, 272 + dx); });
  });
}

cairo_surface_t* makeParapetWall() {
  return paintedPicture(parapetWidth, parapetHeight, [&](cairo_t* cr) {
    brickCourses(cr, 0, 5, parapetWidth, parapetHeight - 5, 24, 7, style::brick, mortar, 9);
    cairo_rectangle(cr, -2, 0, parapetWidth + 4, 6);
    fillAndOutline(cr, style::concrete, 1.4);
    cairo_rectangle(cr, 0, 6, parapetWidth, 2);
    setColour(cr, style::outline, 0.3);
    cairo_fill(cr);
    for (double x = 90; x < parapetWidth; x += 240)
      drawWrapped(parapetWidth, [&](double dx) { pilaster(cr, x + dx); });
    drawWrapped(parapetWidth, [&](double dx) { ivy(cr, 280 + dx, 4); });
    drawWrapped(parapetWidth, [&](double dx) { ivy(cr, 1300 + dx, 5); });
    tornPoster(cr, 640, 46, {0.98, 0.90, 0.55}, "ZIRKUS");
    tornPoster(cr, 1200, 40, {0.75, 0.88, 0.98}, "TANZ!");
    tornPoster(cr, 1880, 34, {0.98, 0.75, 0.65}, "KIRMES");
    entranceSign(cr, 1000);
  });
}

cairo_surface_t* makeWalkwayFront() {
  return paintedPicture(frontWidth, frontHeight, [&](cairo_t* cr) {
    pavement(cr);
    hoarding(cr);
    billPoster(cr, 290, 30, 64, 56, {0.98, 0.96, 0.88}, "FEIER-", "ABEND!", 14.5, style::balloonRed);
    warningSign(cr, 594, 30);
    billPoster(cr, 930, 28, 70, 58, {0.55, 0.80, 0.95}, "ZIRKUS", "Sonntag 15 Uhr", 8.7, style::riotBlue);
    billPoster(cr, 1250, 34, 58, 50, {0.98, 0.85, 0.35}, "BIER", "frisch gezapft", 7.5, style::brickDark);
    warningSign(cr, 1554, 30);
    billPoster(cr, 1848, 30, 64, 54, {0.85, 0.95, 0.78}, "HIER", "baut die Stadt", 7.5, style::policeGreen);
    for (double x = 80; x < frontWidth; x += 160) {
      if (static_cast<int>(x) % 320 == 80)
        drawWrapped(frontWidth, [&](double dx) { brace(cr, x + 6 + dx, x + 154 + dx); });
      drawWrapped(frontWidth, [&](double dx) { scaffoldPole(cr, x + dx); });
    }
    walkwayEdge(cr);
  });
}

cairo_surface_t* makeBushes() {
  return paintedPicture(bushWidth, bushHeight, [&](cairo_t* cr) {
    cairo_rectangle(cr, 0, 16, bushWidth, bushHeight - 16);
    setColour(cr, {0.14, 0.18, 0.12});
    cairo_fill(cr);
    const double bushes[][3] = {{0, 120, 4},   {170, 90, 8},   {330, 150, 2},  {560, 70, 10},
                                {700, 130, 5}, {900, 110, 3},  {1080, 90, 9},  {1240, 140, 6},
                                {1440, 100, 7}};
    uint32_t seed = 30;
    for (auto& b : bushes) {
      drawWrapped(bushWidth, [&](double dx) { bush(cr, b[0] + dx, b[1], b[2], seed); });
      ++seed;
    }
    drawWrapped(bushWidth, [&](double dx) { trafficCone(cr, 290 + dx); });
    drawWrapped(bushWidth, [&](double dx) { barrier(cr, 480 + dx); });
    drawWrapped(bushWidth, [&](double dx) { rubbleHeap(cr, 840 + dx); });
    drawWrapped(bushWidth, [&](double dx) { trafficCone(cr, 1380 + dx); });
    drawWrapped(bushWidth, [&](double dx) { rubbleHeap(cr, 1560 + dx); });
    // the score and gauges sit on the lower rows, so dim everything there
    cairo_pattern_t* dim = cairo_pattern_create_linear(0, 6, 0, 16);
    cairo_pattern_add_color_stop_rgba(dim, 0, 0.05, 0.08, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(dim, 1, 0.05, 0.08, 0.05, 0.45);
    cairo_rectangle(cr, 0, 6, bushWidth, bushHeight - 6);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source(cr, dim);
    cairo_fill(cr);
    cairo_pattern_destroy(dim);
  });
}
