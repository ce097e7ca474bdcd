// The HUD icons: the little tower beside the build percentage, the clock, the pressure gauge
// of the steam gun and the three weapons, each dim while idle and glowing while selected.
#include <cmath>
#include <functional>
#include <string>

#include "artgen/interface/interface.h"
#include "artgen/draw/shapes.h"
#include "artgen/draw/style.h"

namespace {

const Colour brass = {0.86, 0.64, 0.22};
const Colour brassDark = {0.58, 0.40, 0.12};
const Colour gunSteel = {0.36, 0.40, 0.46};
const Colour rubberRed = {0.84, 0.14, 0.12};
const Colour swatterBlue = {0.16, 0.52, 0.95};
const Colour handleWood = {0.82, 0.56, 0.26};
const Colour windowBlue = {0.62, 0.84, 0.98};
const Colour clockFace = {1.00, 0.97, 0.86};
const Colour glowYellow = {1.00, 0.93, 0.35};
const Colour gaugeGreen = {0.30, 0.78, 0.25};
const Colour gaugeYellow = {1.00, 0.82, 0.12};
const Colour gaugeRed = {0.90, 0.18, 0.10};

// Idle weapons look faded: half grey, a little darker.
Colour dimmed(const Colour& c) {
  double grey = 0.30 * c.r + 0.59 * c.g + 0.11 * c.b;
  auto mix = [grey](double v) { return 0.85 * (0.45 * v + 0.55 * grey); };
  return {mix(c.r), mix(c.g), mix(c.b)};
}

struct Look {
  bool selected;
  Colour operator()(const Colour& c) const { return selected ? c : dimmed(c); }
};

// Light from the upper left on a round shape: a soft highlight and a shade opposite.
void roundShading(cairo_t* cr, double cx, double cy, double radius) {
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* light = cairo_pattern_create_radial(cx - radius * 0.4, cy - radius * 0.45, 0, cx - radius * 0.4,
                                                       cy - radius * 0.45, radius * 0.9);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, style::highlightAlpha + 0.2);
  cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.3, radius * 0.8, cx, cy,
                                                       radius * 1.6);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, style::shadowAlpha + 0.15);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
}

// Fills the current path, shades it as a round body and outlines it.
void roundBody(cairo_t* cr, const Colour& fill, double cx, double cy, double radius) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  roundShading(cr, cx, cy, radius);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, style::outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void rivet(cairo_t* cr, double x, double y, const Look& look) {
  fillDisc(cr, x, y, 1.3, look(brassDark));
  fillDisc(cr, x - 0.4, y - 0.4, 0.6, look({1.0, 0.92, 0.6}));
}

// A selected weapon glows: the drawn icon's silhouette, widened, in warm yellow behind it.
cairo_surface_t* withGlow(cairo_surface_t* icon, bool selected) {
  if (!selected) return icon;
  int width = cairo_image_surface_get_width(icon), height = cairo_image_surface_get_height(icon);
  cairo_surface_t* result = newCanvas(width, height);
  cairo_t* cr = cairo_create(result);
  setColour(cr, glowYellow);
  for (int step = 0; step < 16; step++) {
    double angle = step * pi / 8;
    cairo_mask_surface(cr, icon, 2.2 * std::cos(angle), 2.2 * std::sin(angle));
  }
  cairo_set_source_surface(cr, icon, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(icon);
  return result;
}

// The steam gun's head: a brass ball turret with a riveted steel barrel pointing up and right.
cairo_surface_t* drawGunHead(bool selected) {
  Look look{selected};
  cairo_surface_t* icon = newCanvas(44, 44);
  cairo_t* cr = cairo_create(icon);
  const double cx = 17, cy = 27, radius = 12.5;

  // barrel, drawn first so the ball overlaps its root
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -pi / 4);
  cairo_rectangle(cr, 4, -4.5, 20, 9);
  fillAndOutline(cr, look(gunSteel));
  cairo_rectangle(cr, 6, -4.5, 18, 3);
  setColour(cr, look({0.62, 0.67, 0.73}));
  cairo_fill(cr);
  cairo_rectangle(cr, 21, -6.5, 5.5, 13);  // muzzle ring
  fillAndOutline(cr, look(brass));
  cairo_rectangle(cr, 12, -5.5, 3.5, 11);  // barrel band
  fillAndOutline(cr, look(brassDark), 1.2);
  cairo_restore(cr);

  // foot flange under the ball
  cairo_move_to(cr, cx - 13, 42);
  cairo_line_to(cr, cx - 9, 35);
  cairo_line_to(cr, cx + 9, 35);
  cairo_line_to(cr, cx + 13, 42);
  cairo_close_path(cr);
  fillAndOutline(cr, look(brassDark));

  cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
  roundBody(cr, look(brass), cx, cy, radius);
  // a seam and rivets around the turret
  cairo_arc(cr, cx, cy, radius - 3.5, pi * 0.65, pi * 1.35);
  setColour(cr, look(brassDark));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (double angle : {0.55, 1.05, 1.55, 2.05, 2.55}) rivet(cr, cx + std::cos(angle) * (radius - 3), cy + std::sin(angle) * (radius - 3), look);
  // sight window
  cairo_arc(cr, cx - 3, cy - 3, 3.2, 0, 2 * pi);
  fillAndOutline(cr, look({0.30, 0.70, 0.95}), 1.2);
  fillDisc(cr, cx - 4, cy - 4, 1.1, style::white);
  cairo_destroy(cr);
  return withGlow(icon, selected);
}

// A plunger: red rubber cup at the bottom, wooden handle with a round knob.
cairo_surface_t* drawPlunger(bool selected) {
  Look look{selected};
  cairo_surface_t* icon = newCanvas(36, 48);
  cairo_t* cr = cairo_create(icon);
  const double cx = 18;

  cairo_rectangle(cr, cx - 2.5, 7, 5, 26);
  fillAndOutline(cr, look(handleWood));
  cairo_rectangle(cr, cx - 1.5, 8, 1.5, 24);
  setColour(cr, look({0.98, 0.80, 0.50}));
  cairo_fill(cr);
  cairo_arc(cr, cx, 6, 4.2, 0, 2 * pi);
  roundBody(cr, look(handleWood), cx, 6, 4.2);

  // the cup: a dome with a rolled rim
  cairo_move_to(cr, cx - 14, 42);
  cairo_curve_to(cr, cx - 14, 33, cx - 8, 28, cx, 28);
  cairo_curve_to(cr, cx + 8, 28, cx + 14, 33, cx + 14, 42);
  cairo_close_path(cr);
  roundBody(cr, look(rubberRed), cx, 36, 13);
  openEllipsePath(cr, cx, 43, 15.5, 3.2);
  fillAndOutline(cr, look({0.66, 0.09, 0.08}));
  // gloss on the rubber
  cairo_move_to(cr, cx - 9, 38);
  cairo_curve_to(cr, cx - 9, 34, cx - 6, 31.5, cx - 2, 31);
  setColour(cr, look({1.0, 0.75, 0.70}));
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return withGlow(icon, selected);
}

// A fly swatter: a blue plastic mesh blade on a thin handle with a hanging loop.
cairo_surface_t* drawSwatter(bool selected) {
  Look look{selected};
  cairo_surface_t* icon = newCanvas(36, 48);
  cairo_t* cr = cairo_create(icon);
  const double cx = 18;

  cairo_arc(cr, cx, 43, 2.6, 0, 2 * pi);  // hanging loop at the end of the handle
  strokeOutlined(cr, look(swatterBlue), 1.2, 2.6);
  cairo_rectangle(cr, cx - 1.8, 25, 3.6, 16);
  fillAndOutline(cr, look(swatterBlue), 1.4);

  const double left = 5, top = 3, width = 26, height = 24, corner = 5;
  roundedRectPath(cr, left, top, width, height, corner);
  setColour(cr, look(swatterBlue));
  cairo_fill(cr);
  // the mesh: small square holes, lighter where the light comes through
  setColour(cr, look({0.70, 0.86, 1.00}));
  for (int y = int(top) + 3; y < top + height - 3; y += 4)
    for (int x = int(left) + 3; x < left + width - 3; x += 4) cairo_rectangle(cr, x, y, 2, 2);
  cairo_fill(cr);
  roundedRectPath(cr, left, top, width, height, corner);
  roundShading(cr, left + width / 2, top + height / 2, 15);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, style::outlineWidth);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return withGlow(icon, selected);
}

// The building's icon: a brick block of four storeys with lit windows and a crane on the roof.
cairo_surface_t* drawTowerIcon() {
  cairo_surface_t* icon = newCanvas(40, 40);
  cairo_t* cr = cairo_create(icon);
  // crane on the roof: lattice mast, jib with its hook, counterweight
  cairo_rectangle(cr, 25, 3, 3.5, 9);
  fillAndOutline(cr, style::helmetYellow, 1.1);
  cairo_rectangle(cr, 5, 2, 32, 3);
  fillAndOutline(cr, style::helmetYellow, 1.1);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 0.7);
  for (double x = 7; x < 35; x += 3) {
    cairo_move_to(cr, x, 2.5);
    cairo_line_to(cr, x + 1.5, 4.5);
  }
  cairo_move_to(cr, 25.5, 5);
  cairo_line_to(cr, 28, 8);
  cairo_move_to(cr, 28, 8);
  cairo_line_to(cr, 25.5, 11);
  cairo_stroke(cr);
  cairo_rectangle(cr, 32, 4.5, 4, 3.5);
  fillAndOutline(cr, style::concrete, 1.0);
  cairo_move_to(cr, 8.5, 5);
  cairo_line_to(cr, 8.5, 9);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_rectangle(cr, 7, 8.5, 3, 2);
  fillAndOutline(cr, style::steel, 0.8);

  cairo_rectangle(cr, 8, 12, 24, 26);
  setColour(cr, style::brick);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(8, 0, 32, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.25);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, style::outlineWidth);
  cairo_stroke(cr);
  for (int floor = 0; floor < 4; floor++) {
    double y = 15 + floor * 6;
    cairo_move_to(cr, 8, y + 4.5);
    cairo_line_to(cr, 32, y + 4.5);
    setColour(cr, style::brickDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int column = 0; column < 3; column++) {
      cairo_rectangle(cr, 11 + column * 7, y, 4, 3.5);
      fillAndOutline(cr, windowBlue, 0.8);
    }
  }
  cairo_rectangle(cr, 6, 10.5, 28, 2.5);  // roof slab
  fillAndOutline(cr, style::concrete, 1.2);
  cairo_destroy(cr);
  return icon;
}

// An alarm clock: red case with two bells, cream face, hands at ten past ten.
cairo_surface_t* drawClockIcon() {
  cairo_surface_t* icon = newCanvas(40, 40);
  cairo_t* cr = cairo_create(icon);
  const double cx = 20, cy = 22, radius = 14;
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 10, cy + 10);  // feet
    cairo_line_to(cr, cx + side * 14, cy + 16);
    setColour(cr, style::outline);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    double bx = cx + side * 10.5, by = cy - 12.5;  // bells
    cairo_arc(cr, bx, by, 5.5, 0, 2 * pi);
    roundBody(cr, style::helmetYellow, bx, by, 5.5);
  }
  cairo_move_to(cr, cx, cy - radius - 4);
  cairo_line_to(cr, cx, cy - radius);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
  roundBody(cr, style::balloonRed, cx, cy, radius);
  cairo_arc(cr, cx, cy, radius - 3.2, 0, 2 * pi);
  fillAndOutline(cr, clockFace, 1.0);
  for (int hour = 0; hour < 12; hour++) {
    double angle = hour * pi / 6;
    double inner = hour % 3 == 0 ? radius - 7 : radius - 5.5;
    cairo_move_to(cr, cx + std::sin(angle) * inner, cy - std::cos(angle) * inner);
    cairo_line_to(cr, cx + std::sin(angle) * (radius - 4.2), cy - std::cos(angle) * (radius - 4.2));
  }
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  auto hand = [&](double angle, double length, double width) {
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::sin(angle) * length, cy - std::cos(angle) * length);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  };
  setColour(cr, style::outline);
  hand(-pi / 3, 5.5, 2.2);
  hand(pi / 3, 8, 1.6);
  fillDisc(cr, cx, cy, 1.6, style::balloonRed);
  cairo_destroy(cr);
  return icon;
}

// The steam gun's pressure gauge: brass dial on a pipe, needle on 0 to 3 over green to red.
cairo_surface_t* drawPressureGauge(int pressure) {
  cairo_surface_t* icon = newCanvas(26, 34);
  cairo_t* cr = cairo_create(icon);
  const double cx = 13, cy = 13, radius = 11.5;
  const double start = pi * 0.75, sweep = pi * 1.5;  // from lower left, clockwise to lower right

  cairo_rectangle(cr, cx - 3, 22, 6, 10);  // pipe
  fillAndOutline(cr, style::steel, 1.4);
  cairo_rectangle(cr, cx - 5, 28, 10, 4.5);  // nut
  fillAndOutline(cr, brassDark, 1.4);

  cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
  roundBody(cr, brass, cx, cy, radius);
  cairo_arc(cr, cx, cy, radius - 2.6, 0, 2 * pi);
  fillAndOutline(cr, clockFace, 1.0);

  const Colour bands[3] = {gaugeGreen, gaugeYellow, gaugeRed};
  for (int band = 0; band < 3; band++) {
    cairo_arc(cr, cx, cy, radius - 4.8, start + sweep * band / 3, start + sweep * (band + 1) / 3);
    setColour(cr, bands[band]);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
  }
  double angle = start + sweep * pressure / 3;
  cairo_move_to(cr, cx - std::cos(angle) * 2, cy - std::sin(angle) * 2);
  cairo_line_to(cr, cx + std::cos(angle) * (radius - 3.5), cy + std::sin(angle) * (radius - 3));
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 2, 0, 2 * pi);
  fillAndOutline(cr, style::balloonRed, 0.8);
  cairo_destroy(cr);
  return icon;
}

}  // namespace

void registerHudIcons(ArtBook& book) {
  book.picture("turmklein.bmp", drawTowerIcon);
  book.picture("uhr.bmp", drawClockIcon);
  for (int pressure = 0; pressure < 4; pressure++)
    book.picture("monometer0" + std::to_string(pressure + 1) + ".bmp", [pressure] { return drawPressureGauge(pressure); });
  for (int look = 1; look <= 2; look++) {
    bool selected = look == 2;
    std::string suffix = std::to_string(look) + ".bmp";
    book.picture("mkopf" + suffix, [selected] { return drawGunHead(selected); });
    book.picture("puempel" + suffix, [selected] { return drawPlunger(selected); });
    book.picture("klatsche" + suffix, [selected] { return drawSwatter(selected); });
  }
}
