// The walkway front layer: the hoarding under the scaffold walkway with its signs and posters,
// the scaffold poles and the pavement.
#include "artgen/draw/lighting.h"
#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"

namespace {

const int frontWidth = 1920, frontHeight = 150;

const Colour signYellow = {1.00, 0.84, 0.15};

// The hoarding fills y 14 to 118; the pavement takes the rest down to 150, and the walkway edge
// covers y 0 to 14.
const double hoardingTop = 14, hoardingBottom = 118;
const Colour hoardingWood = {0.70, 0.52, 0.32};

void hoarding(cairo_t* cr) {
  // A fixed seed, so the 120 boards get the same shades every time.
  SeededRandom random = SeededRandom::congruential(8);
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
  // Rails at y 27 and 95 run over all the boards, 3 above the two rows of nail heads.
  for (double y : {hoardingTop + 13.0, hoardingBottom - 23.0})
    strokeLine(cr, 0, y, frontWidth, y, shade(hoardingWood, 0.7), 1);
  strokeLine(cr, 0, hoardingBottom, frontWidth, hoardingBottom, style::outline, 1.5);
}

// Drawn last, so the plank band and the steel strip under it cover the tops of the poles, which
// start at y 9.
void walkwayEdge(cairo_t* cr) {
  cairo_rectangle(cr, -2, 0, frontWidth + 4, 9);
  paintLit(cr, style::wood, light::siteFromAbove);
  for (double x = 60; x < frontWidth; x += 120)
    strokeLine(cr, x, 1, x, 8, shade(style::wood, 0.6), 1);
  cairo_rectangle(cr, -2, 9, frontWidth + 4, 5);
  paintLit(cr, style::steel, light::siteFromAbove);
}

void scaffoldPole(cairo_t* cr, double x) {
  // The shaft runs from y 9 to 134 and the base plate spans 132 to 136, so the plate hides its
  // end.
  cairo_rectangle(cr, x - 3, 9, 6, hoardingBottom + 16 - 9);
  paintLit(cr, style::steel, light::site);
  for (double y : {11.0, 60.0}) {  // couplers
    roundedRectPath(cr, x - 5, y, 10, 6, 1.5);
    fillAndOutline(cr, shade(style::steel, 0.8), 1.2);
  }
  cairo_rectangle(cr, x - 8, hoardingBottom + 14, 16, 4);
  fillAndOutline(cr, shade(style::steel, 0.8), 1.2);
}

// The same line is stroked twice, 5.6 dark then 3.2 light, leaving a 1.2 dark edge on each side;
// the path is rebuilt because stroking consumes it.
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

// The big text is 0.26 of the height, placed 45 percent down; for the 56-high poster that is about
// 14.6 at y + 25.2.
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
  SeededRandom random = SeededRandom::congruential(3);
  for (double y = hoardingBottom + 2; y < frontHeight; y += 8)
    for (double x = (static_cast<int>(y) / 8 % 2) * 6; x < frontWidth; x += 12) {
      roundedRectPath(cr, x + 0.5, y + 0.5, 11, 7, 2);
      setColour(cr, shade({0.56, 0.54, 0.52}, random.range(0.85, 1.05)));
      cairo_fill(cr);
    }
}

}  // namespace

cairo_surface_t* makeWalkwayFront() {
  return paintedPicture(frontWidth, frontHeight, [&](cairo_t* cr) {
    // Order matters: the hoarding covers the pavement's top, posters and signs go onto the boards,
    // poles and braces go over them, and the walkway edge goes last.
    pavement(cr);
    hoarding(cr);
    billPoster(cr, 290, 30, 64, 56, {0.98, 0.96, 0.88}, "FEIER-", "ABEND!", 14.5, style::balloonRed);
    warningSign(cr, 594, 30);
    billPoster(cr, 930, 28, 70, 58, {0.55, 0.80, 0.95}, "ZIRKUS", "Sonntag 15 Uhr", 8.7, style::riotBlue);
    billPoster(cr, 1250, 34, 58, 50, {0.98, 0.85, 0.35}, "BIER", "frisch gezapft", 7.5, style::brickDark);
    warningSign(cr, 1554, 30);
    billPoster(cr, 1848, 30, 64, 54, {0.85, 0.95, 0.78}, "HIER", "baut die Stadt", 7.5, style::policeGreen);
    // Poles every 160 from 80, twelve in all; each sign and poster sits clear of the pole shafts.
    for (double x = 80; x < frontWidth; x += 160) {
      // x % 320 == 80 picks every second pole, 80, 400 and so on up to 1680, giving six braces,
      // each running from 6 right of one pole to 6 left of the next.
      if (static_cast<int>(x) % 320 == 80)
        drawWrapped(frontWidth, [&](double dx) { brace(cr, x + 6 + dx, x + 154 + dx); });
      drawWrapped(frontWidth, [&](double dx) { scaffoldPole(cr, x + dx); });
    }
    walkwayEdge(cr);
  });
}
