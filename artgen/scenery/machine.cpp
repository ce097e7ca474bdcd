// The steam machine on the walkway: boiler and firebox, the flywheel on the gun's column, the
// brass steam gun, the hose between them, whistle, gauge, chimney, smoke and the muzzle blast.
// All parts are drawn for their fixed places on the walkway so they meet as one contraption.
#include <cmath>

#include "artgen/draw/lighting.h"
#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"

namespace {

const int bodyWidth = 190, bodyHeight = 110;
const int hoseWidth = 85, hoseHeight = 20;
const int whistleWidth = 44, whistleHeight = 26;
const int wheelWidth = 60, wheelHeight = 63;  // reaches down to the top of the gun's column
const int fireWidth = 36, fireHeight = 28;
const int chimneyWidth = 32, chimneyHeight = 40;
const int smokeWidth = 70, smokeHeight = 100;
const int gunWidth = 80, gunHeight = 99;  // down to the walkway
const int blastWidth = 60, blastHeight = 50;
const int gaugeSize = 36;

const Colour boilerGreen = {0.18, 0.45, 0.32};
const Colour brass = {0.90, 0.68, 0.22};
const Colour copper = {0.80, 0.42, 0.20};
const Colour castIron = {0.30, 0.29, 0.32};
const Colour rubber = {0.22, 0.21, 0.22};
const Colour steam = {0.97, 0.97, 0.95};
const Colour smokeGrey = {0.55, 0.53, 0.52};
const Colour glowOrange = {1.00, 0.55, 0.10};

// where the gun's column and flywheel hub stand, in gun picture coordinates
const double columnX = 29;
const double pivotX = 40, pivotY = 62;

// --- boiler --------------------------------------------------------------------------------

void chassis(cairo_t* cr) {
  for (double x : {14.0, 60.0, 106.0, 160.0}) {
    cairo_arc(cr, x, 103, 6.5, 0, 2 * pi);
    fillAndOutline(cr, castIron);
    fillDisc(cr, x, 103, 2, brass);
  }
  cairo_rectangle(cr, 2, 88, bodyWidth - 4, 9);
  paintLit(cr, style::steel, light::site);
  for (double x = 8; x < bodyWidth - 4; x += 12) rivet(cr, x, 92.5);
}

void boilerDrum(cairo_t* cr) {
  roundedRectPath(cr, 4, 18, 126, 68, 20);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 18, 0, 86);
  Colour lit = shade(boilerGreen, 1.35), dark = shade(boilerGreen, 0.7);
  addColourStop(body, 0, lit);
  addColourStop(body, 0.3, boilerGreen);
  addColourStop(body, 1, dark);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, style::outlineWidth);
  cairo_stroke(cr);
  for (double x : {28.0, 64.0, 104.0}) {  // brass hoops with rivets
    cairo_rectangle(cr, x, 18.5, 6, 67);
    paintLit(cr, brass, light::site);
    for (double y = 24; y < 84; y += 8) rivet(cr, x + 3, y, 1.1);
  }
  cairo_move_to(cr, 14, 26);  // the shine along the drum
  cairo_line_to(cr, 120, 26);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  roundedRectPath(cr, 68, 56, 36, 12, 2);  // maker's plate
  fillAndOutline(cr, brass, 1.2);
  centredText(cr, "DAMPFMAX", 86, 64.5, 5.5, style::outline);
}

void firebox(cairo_t* cr) {
  roundedRectPath(cr, 122, 8, 66, 86, 4);
  paintLit(cr, castIron, light::site);
  for (double y = 14; y < 92; y += 10) {
    rivet(cr, 127, y);
    rivet(cr, 183, y);
  }
  roundedRectPath(cr, 127, 67, 44, 36, 3);  // the door frame around the fire
  fillAndOutline(cr, brass, 1.4);
  cairo_rectangle(cr, 131, 71, 36, 28);
  setColour(cr, style::outline);
  cairo_fill(cr);
  cairo_move_to(cr, 171, 70);  // the door swung open to the right
  cairo_line_to(cr, 186, 64);
  cairo_line_to(cr, 186, 102);
  cairo_line_to(cr, 171, 100);
  cairo_close_path(cr);
  paintLit(cr, shade(castIron, 1.2), light::site);
  rivet(cr, 182, 83, 1.8);
  cairo_rectangle(cr, 132, 0, 24, 10);  // collar under the chimney
  paintLit(cr, castIron, light::site);
  cairo_rectangle(cr, 129, 8, 30, 4);
  fillAndOutline(cr, brass, 1.2);
  // a small coal heap at the door
  for (int i = 0; i < 5; ++i) {
    fillDisc(cr, 140 + i * 5, 86 - (i % 2) * 2, 3, shade(castIron, 0.5));
  }
}

void pipework(cairo_t* cr) {
  // the whistle's stem, rising from the drum's left end
  cairo_rectangle(cr, 9, 0, 7, 21);
  paintLit(cr, brass, light::site);
  roundedRectPath(cr, 5, 8, 15, 5, 2);
  fillAndOutline(cr, copper, 1.2);
  // steam pipe arching from the drum into the firebox
  cairo_move_to(cr, 92, 20);
  cairo_curve_to(cr, 92, 4, 118, 4, 124, 18);
  strokeOutlined(cr, copper, 3.8, 6.5);
  // feed pipe down from the drum to the hose coupling
  cairo_rectangle(cr, 6, 78, 7, 22);
  paintLit(cr, copper, light::site);
  roundedRectPath(cr, 0, 95, 16, 8, 2);
  fillAndOutline(cr, brass, 1.3);
}

// --- moving parts --------------------------------------------------------------------------

void hose(cairo_t* cr, int frame) {
  auto path = [&] {
    cairo_move_to(cr, 3, 7);
    cairo_curve_to(cr, 20, 7, 20, 15, 40, 15);
    cairo_curve_to(cr, 62, 15, 66, 9, 82, 9);
  };
  path();
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 8.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  path();
  setColour(cr, rubber);
  cairo_set_line_width(cr, 5.4);
  cairo_stroke(cr);
  cairo_move_to(cr, 8, 5.5);
  cairo_curve_to(cr, 20, 6, 22, 13, 40, 13);
  cairo_curve_to(cr, 60, 13, 66, 7.5, 78, 7.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  if (frame > 1) {  // a slug of steam bulging its way to the gun
    double bx = frame == 2 ? 60 : 24, by = frame == 2 ? 13 : 12;
    openEllipsePath(cr, bx, by, 5.5 * 1.6, 5.5);
    paintLit(cr, shade(rubber, 1.3), light::site);
  }
  for (double x : {2.0, 79.0}) {  // couplings
    roundedRectPath(cr, x, 3, 6, 12, 1.5);
    fillAndOutline(cr, brass, 1.2);
  }
}

void steamPuff(cairo_t* cr, double x, double y, double r, const Colour& c) {
  fillDisc(cr, x, y, r + 1.3, style::outline);
  litBall(cr, x, y, r, c, false);
}

void whistle(cairo_t* cr, int frame) {
  int strength = frame - 1;  // 0 at rest, 6 at full blast
  if (strength > 0) {
    for (int i = 0; i < strength + 1; ++i) {
      double t = static_cast<double>(i) / 6;
      steamPuff(cr, 21 + t * 18 + (i % 2) * 2, 10 - t * 2 - (i % 2) * 2,
                2.5 + t * 3.5 + strength * 0.25, steam);
    }
  }
  roundedRectPath(cr, 7, 12, 11, 11, 2);  // the brass body
  paintLit(cr, brass, light::site);
  cairo_rectangle(cr, 6, 10, 13, 2.5);  // the slot the steam screams out of
  setColour(cr, style::outline);
  cairo_fill(cr);
  cairo_move_to(cr, 6, 10);
  cairo_line_to(cr, 8, 4);
  cairo_line_to(cr, 17, 4);
  cairo_line_to(cr, 19, 10);
  cairo_close_path(cr);
  paintLit(cr, brass, light::site);
  cairo_arc(cr, 12.5, 3, 2, 0, 2 * pi);
  fillAndOutline(cr, brass, 1.2);
  double lever = strength > 0 ? 0.5 : 0;  // the pull lever drops while it blows
  strokeLine(cr, 18, 17, 18 + std::cos(lever) * 9, 17 + std::sin(lever) * 9, style::outline, 2.6);
  strokeLine(cr, 18, 17, 18 + std::cos(lever) * 9, 17 + std::sin(lever) * 9, copper, 1.2);
  cairo_rectangle(cr, 8, 23, 9, 3);
  fillAndOutline(cr, copper, 1.1);
}

void flywheel(cairo_t* cr, int frame) {
  const double cx = 30, cy = 29, r = 26;
  cairo_rectangle(cr, cx - 3, cy, 6, wheelHeight - cy);  // the column it turns on
  paintLit(cr, style::steel, light::site);
  const double turn = (frame - 1) * pi / 12;  // six spokes repeat every quarter of the way
  for (int i = 0; i < 6; ++i) {
    double a = turn + i * pi / 3;
    double tipX = cx + std::cos(a) * (r - 3), tipY = cy + std::sin(a) * (r - 3);
    strokeLine(cr, cx, cy, tipX, tipY, style::outline, 4.6);
    strokeLine(cr, cx, cy, tipX, tipY, style::balloonRed, 2.4);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  cairo_arc_negative(cr, cx, cy, r - 5, 2 * pi, 0);
  paintLit(cr, style::balloonRed, light::site);
  for (int i = 0; i < 6; ++i) {  // counterweights on the rim make the turning visible
    double a = turn + i * pi / 3 + pi / 6;
    fillDisc(cr, cx + std::cos(a) * (r - 2.5), cy + std::sin(a) * (r - 2.5), 1.3, brass);
  }
  cairo_arc(cr, cx - 6, cy - 6, r - 8, pi, 1.5 * pi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  litBall(cr, cx, cy, 5.5, brass, true);
}

void fire(cairo_t* cr, int frame) {
  cairo_rectangle(cr, 0, 0, fireWidth, fireHeight);
  setColour(cr, {0.22, 0.08, 0.05});
  cairo_fill(cr);
  SeededRandom random = SeededRandom::congruential(100 + frame);
  for (int i = 0; i < 7; ++i) {  // glowing coals
    cairo_arc(cr, 3 + i * 5 + random.range(-1, 1), fireHeight - 3, random.range(2.5, 4), 0, 2 * pi);
    setColour(cr, random.below(2) ? Colour{0.85, 0.22, 0.06} : glowOrange);
    cairo_fill(cr);
  }
  const Colour layers[] = {{0.92, 0.25, 0.06}, glowOrange, {1.0, 0.88, 0.35}};
  for (int layer = 0; layer < 3; ++layer) {
    double scale = 1 - layer * 0.3;
    for (int i = 0; i < 4; ++i) {
      double x = 5 + i * 8.5 + random.range(-1.5, 1.5);
      double h = (14 + random.range(0, 10)) * scale;
      double w = 5 * scale + 1;
      cairo_move_to(cr, x - w, fireHeight - 3);
      cairo_curve_to(cr, x - w, fireHeight - 3 - h * 0.6, x + random.range(-3, 3), fireHeight - 3 - h * 0.8,
                     x + random.range(-2, 2), fireHeight - 3 - h);
      cairo_curve_to(cr, x + w * 0.5, fireHeight - 3 - h * 0.6, x + w, fireHeight - 3 - h * 0.4, x + w,
                     fireHeight - 3);
      cairo_close_path(cr);
      setColour(cr, layers[layer]);
      cairo_fill(cr);
    }
  }
}

void chimney(cairo_t* cr, int frame) {
  const double cx = 16;
  cairo_rectangle(cr, cx - 7, 8, 14, chimneyHeight - 8);
  paintLit(cr, castIron, light::site);
  cairo_rectangle(cr, cx - 7.5, 24, 15, 4);
  fillAndOutline(cr, brass, 1.2);
  cairo_move_to(cr, cx - 8, 10);  // flared crown
  cairo_line_to(cr, cx - 13, 2);
  cairo_line_to(cr, cx + 13, 2);
  cairo_line_to(cr, cx + 8, 10);
  cairo_close_path(cr);
  paintLit(cr, castIron, light::site);
  // the glowing mouth, brighter and dimmer with the draught
  openEllipsePath(cr, cx, 2.5, 11, 11 * 0.3);
  const double glow[] = {0.55, 0.8, 1.0, 0.75};
  setColour(cr, mix({0.45, 0.10, 0.05}, glowOrange, glow[frame - 1]));
  cairo_fill(cr);
  SeededRandom random = SeededRandom::congruential(200 + frame);
  for (int i = 0; i < 4; ++i) {  // soot and sparks
    double x = cx + random.range(-6, 6), y = random.range(12, 36);
    fillDisc(cr, x, y, 1.2, shade(castIron, 0.55));
  }
  cairo_rectangle(cr, cx - 5, 12, 3, chimneyHeight - 14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
}

// Puffs rise from the chimney mouth at the bottom, grow and drift with the wind; each frame
// moves every puff a fifth of the way to where the next one was, so five frames loop.
void smoke(cairo_t* cr, int frame) {
  const int puffs = 5;
  for (int i = puffs - 1; i >= 0; --i) {
    double t = (i + (frame - 1) / 5.0) / puffs;
    double x = 22 + t * 28 + std::sin(t * 7) * 4;
    double y = smokeHeight - 8 - t * 70;
    double r = 6 + t * 9;
    Colour c = mix(shade(smokeGrey, 0.8), shade(smokeGrey, 1.45), t);
    steamPuff(cr, x, y, r, c);
    steamPuff(cr, x + r * 0.6, y + r * 0.3, r * 0.6, c);
  }
}

void gunColumnAndBase(cairo_t* cr) {
  cairo_rectangle(cr, columnX - 3, 0, 6, 80);
  paintLit(cr, style::steel, light::site);
  cairo_move_to(cr, 22, 99);
  cairo_line_to(cr, 27, 76);
  cairo_line_to(cr, 53, 76);
  cairo_line_to(cr, 58, 99);
  cairo_close_path(cr);
  paintLit(cr, castIron, light::site);
  cairo_rectangle(cr, 18, 94, 44, 5);
  fillAndOutline(cr, style::steel, 1.3);
  for (double x : {24.0, 40.0, 56.0}) rivet(cr, x, 96.5);
  roundedRectPath(cr, 55, 84, 8, 10, 2);  // the hose coupling on the base
  fillAndOutline(cr, brass, 1.2);
}

void gunYoke(cairo_t* cr) {
  cairo_move_to(cr, pivotX - 10, 78);
  cairo_line_to(cr, pivotX - 8, pivotY);
  cairo_line_to(cr, pivotX + 8, pivotY);
  cairo_line_to(cr, pivotX + 10, 78);
  cairo_close_path(cr);
  paintLit(cr, copper, light::site);
}

// A brass barrel from the pivot to a bell mouth, drawn along the +x axis of the current transform.
void barrel(cairo_t* cr, double length) {
  cairo_move_to(cr, 0, -6);
  cairo_line_to(cr, length - 8, -4.5);
  cairo_line_to(cr, length, -8);
  cairo_line_to(cr, length, 8);
  cairo_line_to(cr, length - 8, 4.5);
  cairo_line_to(cr, 0, 6);
  cairo_close_path(cr);
  paintLit(cr, brass, light::site);
  for (double x : {length * 0.35, length * 0.65}) {
    cairo_rectangle(cr, x, -5.5, 4, 11);
    fillAndOutline(cr, copper, 1.2);
  }
  strokeLine(cr, 4, -3, length - 10, -2.5, shade(brass, 1.4), 1.2);
  openEllipsePath(cr, length, 0, 7 * 0.35, 7);
  setColour(cr, style::outline);
  cairo_fill(cr);
}

void steamChamber(cairo_t* cr) {
  litBall(cr, pivotX, pivotY, 10, copper, true);
  rivet(cr, pivotX, pivotY, 2);
}

void blast(cairo_t* cr, int frame) {
  const double cx = blastWidth / 2.0, cy = blastHeight / 2.0;
  const double flash[] = {9, 13, 10, 5, 0, 0};
  const double ring[] = {6, 11, 15, 17, 18, 19};
  const double puff[] = {4, 6.5, 8, 7.5, 6, 4};
  const int puffs = 8;
  for (int i = 0; i < puffs; ++i) {
    if (frame >= 5 && i % 2 == frame % 2) continue;  // the cloud breaks up at the end
    double a = i * 2 * pi / puffs + frame * 0.12;
    steamPuff(cr, cx + std::cos(a) * ring[frame - 1], cy + std::sin(a) * ring[frame - 1] * 0.8,
              puff[frame - 1], steam);
  }
  double f = flash[frame - 1];
  if (f > 0) {
    for (int i = 0; i < 8; ++i) {
      double a = i * pi / 4 + pi / 8;
      cairo_move_to(cr, cx + std::cos(a - 0.25) * f * 0.6, cy + std::sin(a - 0.25) * f * 0.6);
      cairo_line_to(cr, cx + std::cos(a) * f * 1.7, cy + std::sin(a) * f * 1.7);
      cairo_line_to(cr, cx + std::cos(a + 0.25) * f * 0.6, cy + std::sin(a + 0.25) * f * 0.6);
    }
    cairo_close_path(cr);
    fillAndOutline(cr, glowOrange, 1.3);
    cairo_arc(cr, cx, cy, f, 0, 2 * pi);
    fillAndOutline(cr, {1.0, 0.95, 0.55}, 1.3);
    fillDisc(cr, cx - f * 0.2, cy - f * 0.2, f * 0.5, style::white);
  }
}

void gauge(cairo_t* cr, int frame) {
  const double cx = gaugeSize / 2.0, cy = 17, r = 15;
  cairo_rectangle(cr, cx - 3, cy + 10, 6, gaugeSize - cy - 10);  // stem into the drum
  paintLit(cr, brass, light::site);
  cairo_arc(cr, cx, cy, r + 1.5, 0, 2 * pi);
  paintLit(cr, brass, light::site);
  cairo_arc(cr, cx, cy, r - 2, 0, 2 * pi);
  fillAndOutline(cr, {0.99, 0.97, 0.90}, 1.2);
  // the dial runs from lower left (empty) over the top to lower right (three shots)
  auto angleFor = [](double value) { return (-0.5 - 0.75 + value * 0.5) * pi; };
  cairo_arc(cr, cx, cy, r - 5, angleFor(2.5), angleFor(3.1));
  setColour(cr, style::balloonRed);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  for (int v = 0; v <= 3; ++v) {
    double a = angleFor(v);
    strokeLine(cr, cx + std::cos(a) * (r - 7), cy + std::sin(a) * (r - 7),
               cx + std::cos(a) * (r - 3), cy + std::sin(a) * (r - 3), style::outline, 1.4);
  }
  double a = angleFor(frame - 1);
  strokeLine(cr, cx, cy, cx + std::cos(a) * (r - 4), cy + std::sin(a) * (r - 4),
             frame == 4 ? style::balloonRed : style::outline, 2);
  fillDisc(cr, cx, cy, 2, style::outline);
}

}  // namespace

cairo_surface_t* makeMachineBody() {
  return paintedPicture(bodyWidth, bodyHeight, [](cairo_t* cr) {
    chassis(cr);
    pipework(cr);
    boilerDrum(cr);
    firebox(cr);
  });
}

cairo_surface_t* makeHose(int frame) {
  return paintedPicture(hoseWidth, hoseHeight, [frame](cairo_t* cr) { hose(cr, frame); });
}

cairo_surface_t* makeWhistle(int frame) {
  return paintedPicture(whistleWidth, whistleHeight, [frame](cairo_t* cr) { whistle(cr, frame); });
}

cairo_surface_t* makeFlywheel(int frame) {
  return paintedPicture(wheelWidth, wheelHeight, [frame](cairo_t* cr) { flywheel(cr, frame); });
}

cairo_surface_t* makeFirebox(int frame) {
  return paintedPicture(fireWidth, fireHeight, [frame](cairo_t* cr) { fire(cr, frame); });
}

cairo_surface_t* makeChimney(int frame) {
  return paintedPicture(chimneyWidth, chimneyHeight, [frame](cairo_t* cr) { chimney(cr, frame); });
}

cairo_surface_t* makeSmoke(int frame) {
  return paintedPicture(smokeWidth, smokeHeight, [frame](cairo_t* cr) { smoke(cr, frame); });
}

cairo_surface_t* makeGunUp() {
  return paintedPicture(gunWidth, gunHeight, [](cairo_t* cr) {
    gunColumnAndBase(cr);
    gunYoke(cr);
    cairo_save(cr);
    cairo_translate(cr, pivotX, pivotY);
    cairo_rotate(cr, -pi / 2 + 0.2);  // up and a little to the right, clear of the wheel
    barrel(cr, 54);
    cairo_restore(cr);
    steamChamber(cr);
  });
}

cairo_surface_t* makeGunSideways() {
  return paintedPicture(gunWidth, gunHeight, [](cairo_t* cr) {
    gunColumnAndBase(cr);
    gunYoke(cr);
    for (double turn : {0.0, pi}) {  // swung level, one mouth to each side
      cairo_save(cr);
      cairo_translate(cr, pivotX, pivotY - 12);
      cairo_rotate(cr, turn);
      barrel(cr, 37);
      cairo_restore(cr);
    }
    strokeLine(cr, pivotX, pivotY - 12, pivotX, pivotY, style::outline, 5);
    steamChamber(cr);
  });
}

cairo_surface_t* makeMuzzleBlast(int frame) {
  return paintedPicture(blastWidth, blastHeight, [frame](cairo_t* cr) { blast(cr, frame); });
}

cairo_surface_t* makeGauge(int frame) {
  return paintedPicture(gaugeSize, gaugeSize, [frame](cairo_t* cr) { gauge(cr, frame); });
}
