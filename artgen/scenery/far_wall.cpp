// The far wall layer: the town's roofs, church and trees in the haze behind the old city wall.
#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"

namespace {

// The layer is 1280 by 60 pixels, and the city wall drawn last covers everything from y = 18 down,
// so only the upper parts of the skyline show above it.
const int farWidth = 1280, farHeight = 60;

const Colour haze = {0.66, 0.78, 0.92};

// Blends a colour toward the sky's haze colour, where a larger amount gives a paler, more distant
// look.
Colour hazy(const Colour& c, double amount = 0.4) { return mix(c, haze, amount); }

// The roof triangle starts one pixel below the eaves so it overlaps the wall top, and it overhangs
// by two pixels on each side. Windows sit every 8 pixels while a 3 pixel pane still fits: for w =
// 30 they start at x+4, x+12 and x+20, since x+28+3 passes the wall's edge.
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
  // The spire tip at y = -6 lies above the picture and is clipped off.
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
  // The mortar lines alternate their start so joints stagger: y = 24 gives 24/6 % 2 = 0 and starts
  // at 0, while y = 30 gives 1 and starts at 8.
  for (double y = top + 6; y < farHeight; y += 6)
    for (double x = (static_cast<int>(y) / 6 % 2) * 8; x < farWidth; x += 16)
      strokeLine(cr, x, y, x + 12, y, shade(stone, 0.9), 0.8);
  strokeLine(cr, 0, top + 0.5, farWidth, top + 0.5, shade(stone, 1.15), 1);
}

}  // namespace

cairo_surface_t* makeFarWall() {
  return paintedPicture(farWidth, farHeight, [&](cairo_t* cr) {
    // The fixed seed makes every run produce the same skyline.
    SeededRandom random = SeededRandom::congruential(42);
    const Colour walls[] = {{0.95, 0.88, 0.70}, {0.90, 0.78, 0.70}, {0.85, 0.85, 0.80}};
    const Colour roofs[] = {roofTile, style::brickDark, {0.55, 0.35, 0.30}};
    double x = -12;  // the first house straddles the wrap, so the skyline runs on across it
    while (x < farWidth - 32) {
      // All three sizes and the look are drawn before the church check, so the random sequence
      // advances the same way whether a house or a church is placed.
      double w = random.range(22, 44), eaves = random.range(9, 16), peak = eaves - random.range(5, 10);
      int look = random.below(3);
      // Each pass while x stays inside this window places a church tower and steps only 16 pixels.
      if (x > 280 && x < 330) {
        drawWrapped(farWidth, [&](double dx) { distantChurch(cr, x + dx); });
        x += 16;
        continue;
      }
      drawWrapped(farWidth, [&](double dx) {
        distantHouse(cr, x + dx, w, eaves, peak, hazy(walls[look]), hazy(roofs[look], 0.45));
      });
      // The gap of -2 to 10 lets neighbours overlap slightly or leave a little sky between them.
      x += w + random.range(-2, 10);
    }
    for (double tx : {140.0, 460.0, 700.0, 1010.0, 1200.0})
      drawWrapped(farWidth, [&](double dx) { distantTree(cr, tx + dx, 16, 8); });
    drawWrapped(farWidth, [&](double dx) { distantCrane(cr, 880 + dx); });
    cityWallTop(cr);
  });
}
