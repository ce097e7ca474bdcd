// The growing building in the courtyard: one scaffolded floor, its little ladders and front
// poles, the works on the top floor, the finished house, the dust cloud over the works, the
// ladders up from the street and the courtyard poster.
#include <cmath>

#include "artgen/draw/lighting.h"
#include "artgen/scenery/makers.h"
#include "artgen/scenery/paint.h"
#include "state/gamenumbers.h"

namespace {

// The floors stand floorHeight apart and each one's deck lies over the top rows of the floor
// below, down to where the little ladder of that floor starts.
const int floorPictureHeight = floorHeight + floorLadderRow;
// Both are y offsets in a floor picture: floorWall's concrete band runs from 0 to slabTop,
// floorDeck's planks lie from plankTop to slabTop and its slab from slabTop to the picture's
// bottom, and the front rail hangs just above plankTop.
const double plankTop = floorHeight, slabTop = 24;
// The little ladder climbs one floor: from its own floor's slab to just below the deck above.
const int floorLadderHeight = floorHeight;
// As wide as a floor, so the works picture lines up with the highest floor under it; its 40 rows
// end with the formwork boards at y 34 to 40.
const int roofWorksWidth = floorWidth, roofWorksHeight = 40;  // on top of the highest floor
const int towerWidth = 130, towerHeight = 215;
const int streetLadderWidth = 30, streetLadderHeight = 135;
const int posterWidth = 70, posterHeight = 60;
const int cloudWidth = 220, cloudHeight = 100;

const Colour rawConcrete = {0.80, 0.77, 0.71};
const Colour openingDark = {0.24, 0.22, 0.26};
const Colour housePaint = {0.99, 0.90, 0.66};
const Colour dust = {0.88, 0.82, 0.72};
const Colour towerGlass = {0.38, 0.58, 0.78};

// Draws the wall band with its course lines and three dark openings; the outline is stroked last
// so it lies over the course lines, which end exactly on the band's sides.
void floorWall(cairo_t* cr) {
  cairo_rectangle(cr, 8, 0, floorWidth - 16, slabTop);
  setColour(cr, rawConcrete);
  cairo_fill(cr);
  // Half-pixel y values put each 1-pixel course line on a single pixel row; with slabTop 24 they
  // fall at 4.5, 9.5, 14.5 and 19.5.
  for (double y = 4.5; y < slabTop; y += 5)
    strokeLine(cr, 8, y, floorWidth - 8, y, shade(rawConcrete, 0.9), 1);
  // Each opening is 16 wide, with a lighter 2-pixel strip along its top edge.
  for (double x : {36.0, 64.0, 92.0}) {
    cairo_rectangle(cr, x, 6, 16, 13);
    fillAndOutline(cr, openingDark, 1.2);
    cairo_rectangle(cr, x + 1, 7, 14, 2);
    setColour(cr, shade(openingDark, 1.4));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 8, 0, floorWidth - 16, slabTop);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Two tubes rise from the deck ends to meet near the top middle at x 72 and 78, an inverted V;
// makeFloor draws them after the wall and before the deck, so the planks cover their feet.
void backBraces(cairo_t* cr) {
  const Colour tube = shade(style::steel, 1.2);
  strokeLine(cr, 12, plankTop - 1, 72, 2, tube, 1.4);
  strokeLine(cr, 78, 2, 138, plankTop - 1, tube, 1.4);
}

void floorDeck(cairo_t* cr) {
  cairo_rectangle(cr, 0.5, plankTop, floorWidth - 1, slabTop - plankTop);
  fillAndOutline(cr, style::wood, 1.2);
  // Plank joints every 38 pixels, starting at x 30.
  for (double x = 30; x < floorWidth; x += 38)
    strokeLine(cr, x, plankTop + 1, x, slabTop - 1, shade(style::wood, 0.6), 1);
  // The slab is inset 3 pixels on each side and fills the picture down to its bottom, the part
  // that reaches over the floor below.
  cairo_rectangle(cr, 3, slabTop, floorWidth - 6, floorPictureHeight - slabTop - 0.5);
  fillAndOutline(cr, shade(style::concrete, 0.92), 1.2);
}

// Rungs every 4 rows from y 3, then both rails over their ends; the picture is a floor wide, so
// left and right are floor x positions, and the two ladder makers differ only in them.
void smallLadder(cairo_t* cr, double left, double right) {
  const Colour rail = {0.86, 0.62, 0.30};
  for (double y = 3; y < floorLadderHeight; y += 4)
    strokeLine(cr, left, y, right, y, shade(rail, 0.85), 1.6);
  for (double x : {left, right}) {
    cairo_rectangle(cr, x - 1.5, 0, 3, floorLadderHeight);
    fillAndOutline(cr, rail, 1.1);
  }
}

// A lit pole the full picture height with a coupler from plankTop − 6 to plankTop − 2, centred on
// the rail that makeFloorPoles strokes at plankTop − 4.
void frontPole(cairo_t* cr, double x) {
  cairo_rectangle(cr, x - 2, 0, 4, floorPictureHeight);
  paintLit(cr, style::steel, light::site);
  roundedRectPath(cr, x - 3, plankTop - 6, 6, 4, 1);  // coupler holding the rail
  fillAndOutline(cr, shade(style::steel, 0.8), 1.1);
}

// --- roof works ----------------------------------------------------------------------------

void formworkDeck(cairo_t* cr) {
  // Boards on the bottom rows 34 to 40; makeRoofWorks draws them last so they cover the feet of
  // the mast, the mixer legs and the flagpole, which all end at y 34. Joints every 26 pixels from
  // x 20.
  cairo_rectangle(cr, 2, 34, roofWorksWidth - 4, 6);
  paintLit(cr, style::wood, light::site);
  for (double x = 20; x < roofWorksWidth; x += 26)
    strokeLine(cr, x, 35, x, 39, shade(style::wood, 0.6), 1);
}

// Mast at x 12 to 20, a jib from x 6 to 88 along the top, a counterweight under its short end and
// a cab poking two rows above the picture's top edge.
void hoistCrane(cairo_t* cr) {
  const Colour yellow = style::helmetYellow;
  const double mastX = 16;
  cairo_rectangle(cr, mastX - 4, 4, 8, 30);  // lattice mast
  fillAndOutline(cr, yellow, 1.3);
  // Cross braces in pairs from y 6, 12, 18, 24 and 30; the last reaches y 36, behind the formwork
  // boards.
  for (double y = 6; y < 32; y += 6) {
    strokeLine(cr, mastX - 3, y, mastX + 3, y + 6, shade(yellow, 0.6), 1);
    strokeLine(cr, mastX + 3, y, mastX - 3, y + 6, shade(yellow, 0.6), 1);
  }
  cairo_rectangle(cr, mastX - 10, 1, 82, 5);  // jib reaching over the floor
  fillAndOutline(cr, yellow, 1.3);
  cairo_rectangle(cr, mastX - 12, 6, 9, 7);  // counterweight
  fillAndOutline(cr, style::concrete, 1.2);
  cairo_rectangle(cr, mastX - 1, -2, 6, 5);  // cab
  fillAndOutline(cr, style::balloonRed, 1.2);
  // The cable hangs from the jib at x 66; the tub is a trapezoid 14 wide at its rim and 10 at its
  // base, topped by a strip of mortar.
  strokeLine(cr, 66, 6, 66, 19, style::outline, 1);  // cable and a hanging tub of mortar
  cairo_move_to(cr, 59, 19);
  cairo_line_to(cr, 73, 19);
  cairo_line_to(cr, 71, 26);
  cairo_line_to(cr, 61, 26);
  cairo_close_path(cr);
  fillAndOutline(cr, style::steel, 1.2);
  cairo_rectangle(cr, 60, 18, 12, 2);
  setColour(cr, style::concrete);
  cairo_fill(cr);
}

// Two legs from the deck at y 34 up to the drum, then the drum and its mouth as rotated ellipses.
void cementMixer(cairo_t* cr, double x) {
  strokeLine(cr, x + 3, 34, x + 8, 22, style::outline, 1.6);
  strokeLine(cr, x + 19, 34, x + 14, 22, style::outline, 1.6);
  // The ellipse is built in a translated, rotated and scaled space, and the transform is restored
  // before painting, so the path keeps its shape while the outline width is not squashed.
  cairo_save(cr);
  cairo_translate(cr, x + 11, 20);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, 1, 0.75);
  cairo_arc(cr, 0, 0, 9, 0, 2 * pi);
  cairo_restore(cr);
  paintLit(cr, style::heroOveralls, light::site);
  cairo_save(cr);
  cairo_translate(cr, x + 17, 14);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, 0.6, 1);
  cairo_arc(cr, 0, 0, 3.5, 0, 2 * pi);
  cairo_restore(cr);
  fillAndOutline(cr, openingDark, 1.1);
}

// Running bond: three bricks at y 29, then two at y 24 shifted half a brick (3.5) to the right.
void brickStack(cairo_t* cr, double x) {
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3 - row; ++col) {
      cairo_rectangle(cr, x + col * 7 + row * 3.5, 29 - row * 5, 7, 5);
      fillAndOutline(cr, style::brick, 1);
    }
}

// The pole runs from the deck at y 34 up to y 2; the pennant flies 20 pixels to the left of x,
// with a white stroke across it.
void siteFlag(cairo_t* cr, double x) {
  strokeLine(cr, x, 34, x, 2, style::outline, 1.8);
  cairo_move_to(cr, x, 3);
  cairo_curve_to(cr, x - 6, 1, x - 12, 7, x - 20, 4);
  cairo_line_to(cr, x - 19, 14);
  cairo_curve_to(cr, x - 12, 17, x - 6, 11, x, 13);
  cairo_close_path(cr);
  paintLit(cr, style::balloonRed, light::site);
  cairo_move_to(cr, x - 3, 7);
  cairo_curve_to(cr, x - 7, 6, x - 11, 10, x - 16, 8);
  setColour(cr, style::white);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// --- the finished house --------------------------------------------------------------------

const double towerEaves = 30;

// The fixed seed 6 gives the same ribbon ends every run. Six ribbons hang from y 10 to 24 and take
// colours by i % 4, so ribbons 4 and 5 repeat red and yellow.
void toppingOutWreath(cairo_t* cr, double cx) {
  // The pole foot at y 24 is the top of the roof edge that tower paints at towerEaves − 6.
  strokeLine(cr, cx, 24, cx, 2, style::outline, 2);
  SeededRandom random = SeededRandom::congruential(6);
  const Colour ribbons[] = {style::balloonRed, style::helmetYellow, style::riotBlue,
                            style::white};
  for (int i = 0; i < 6; ++i) {
    double rx = cx - 9 + i * 3.6;
    cairo_move_to(cr, rx, 10);
    cairo_curve_to(cr, rx - 2, 15, rx + 2, 19, rx + random.range(-2, 2), 24);
    strokeOutlined(cr, ribbons[i % 4], 1.4, 2.6);
  }
  openEllipsePath(cr, cx, 9, 11, 11 * 0.45);
  fillAndOutline(cr, style::foliage, 1.4);
  // Eight leaf discs at every 45 degrees on an ellipse 10 wide and 4.5 high around the wreath's
  // centre at y 9.
  for (int i = 0; i < 8; ++i) {
    double a = i * pi / 4;
    fillDisc(cr, cx + std::cos(a) * 10, 9 + std::sin(a) * 4.5, 2.2, shade(style::grass, 1.1));
  }
  // A pointed top from y 8 up to y −2, whose tip runs two rows past the picture's top edge.
  cairo_move_to(cr, cx - 6, 8);
  cairo_line_to(cr, cx, -2);
  cairo_line_to(cr, cx + 6, 8);
  fillAndOutline(cr, style::foliage, 1.4);
}

void towerWindow(cairo_t* cr, double x, double y, bool flowers) {
  cairo_rectangle(cr, x, y, 10, 11);
  fillAndOutline(cr, style::white, 1.2);
  cairo_rectangle(cr, x + 2, y + 2, 6, 7);
  setColour(cr, towerGlass);
  cairo_fill(cr);
  if (flowers) {
    for (double fx = x + 1; fx < x + 10; fx += 3) {
      fillDisc(cr, fx + 0.5, y + 10, 1.6, style::balloonRed);
    }
    cairo_rectangle(cr, x - 1, y + 11, 12, 2.5);
    fillAndOutline(cr, {0.60, 0.36, 0.18}, 1);
  }
}


void tower(cairo_t* cr) {
  const double left = 6, right = towerWidth - 6;
  cairo_rectangle(cr, left, towerEaves, right - left, towerHeight - towerEaves);
  paintLit(cr, housePaint, light::site);
  // A 9-pixel strip at 12% outline darkens the right side of the wall.
  cairo_rectangle(cr, right - 10, towerEaves + 2, 9, towerHeight - towerEaves - 2);
  setColour(cr, style::outline, 0.12);
  cairo_fill(cr);
  // (215 − 30 − 8) / 10 = 17.7 rows for each of ten storeys above an 8-row base; storey k starts
  // at 207 − (k + 1) · 17.7, so k 0 at 189.3 and k 9 at 30, the eaves.
  const double storey = (towerHeight - towerEaves - 8) / 10.0;
  for (int k = 0; k < 10; ++k) {
    double y = towerHeight - 8 - (k + 1) * storey;
    strokeLine(cr, left + 1, y + 0.5, right - 1, y + 0.5, shade(housePaint, 0.88), 1);
    for (int w = 0; w < 5; ++w) {
      // Window columns at x 15, 37.5, 60, 82.5 and 105.
      double x = left + 9 + w * 22.5;
      // The middle ground-floor window at x 60 would sit where the door goes (x 58 to 72), so it
      // is left out.
      if (k == 0 && w == 2) continue;
      // Flower boxes fall on a diagonal pattern, e.g. k 0 with w 0 or 3, k 1 with w 2.
      towerWindow(cr, x, y + 3.5, (k + w) % 3 == 0);
    }
  }
  // front door on the ground floor
  double doorY = towerHeight - 8 - storey + 2;
  // doorY is 191.3 and the door 23.7 tall, so it reaches the picture's bottom at 215.
  roundedRectPath(cr, towerWidth / 2.0 - 7, doorY, 14, storey + 6, 2);
  fillAndOutline(cr, {0.55, 0.30, 0.15}, 1.3);
  // roof edge and a banner for the party
  cairo_rectangle(cr, 2, towerEaves - 6, towerWidth - 4, 7);
  // A 7-row roof edge from y 24, over the top of the wall.
  paintLit(cr, style::brickDark, light::site);
  // The banner hangs just under the eaves, its lower edge sagging in a curve between x 18 and 112.
  cairo_move_to(cr, left + 10, towerEaves + 3);
  cairo_line_to(cr, right - 10, towerEaves + 3);
  cairo_line_to(cr, right - 12, towerEaves + 14);
  cairo_curve_to(cr, towerWidth / 2.0 + 20, towerEaves + 17, towerWidth / 2.0 - 20,
                 towerEaves + 17, left + 12, towerEaves + 14);
  cairo_close_path(cr);
  fillAndOutline(cr, style::white, 1.3);
  centredText(cr, "RICHTFEST!", towerWidth / 2.0, towerEaves + 12.5, 8.5, style::balloonRed);
  // Drawn after the roof edge, so the wreath's pole stands on top of it.
  toppingOutWreath(cr, towerWidth / 2.0);
}

// --- street ladder -------------------------------------------------------------------------

void streetLadder(cairo_t* cr) {
  // Eleven rungs every 11 rows from y 10 to 120; y 131 already fails the test against
  // streetLadderHeight − 4.
  const Colour rail = {0.82, 0.58, 0.28};
  for (double y = 10; y < streetLadderHeight - 4; y += 11) {
    cairo_rectangle(cr, 6, y, 18, 3.5);
    fillAndOutline(cr, shade(rail, 0.9), 1.2);
  }
  // Rails at x 5 and 25 are painted over the rung ends; each ends in a hook that curls up to y −2
  // and back down at x + 6, hung over a tube.
  for (double x : {5.0, 25.0}) {
    cairo_rectangle(cr, x - 2.5, 4, 5, streetLadderHeight - 4);
    paintLit(cr, rail, light::site);
    cairo_move_to(cr, x - 1, 6);  // hooks over the walkway's tube
    cairo_curve_to(cr, x - 1, -2, x + 6, -2, x + 6, 4);
    strokeOutlined(cr, style::steel, 1.8, 3.4);
  }
}

// --- poster --------------------------------------------------------------------------------

void noEntryPictogram(cairo_t* cr, double cx, double cy) {
  // A white disc, a little figure, then the red ring and bar; 6.3 is about 9 · cos 45°, so the
  // bar's ends meet the ring of radius 9.
  cairo_arc(cr, cx, cy, 9, 0, 2 * pi);
  setColour(cr, style::white);
  cairo_fill(cr);
  // a little official with his hat and briefcase
  fillDisc(cr, cx, cy - 5, 1.8, style::outline);
  cairo_rectangle(cr, cx - 3, cy - 8, 6, 1.2);
  cairo_fill(cr);
  strokeLine(cr, cx, cy - 3, cx, cy + 2, style::outline, 2);
  strokeLine(cr, cx, cy + 2, cx - 2.5, cy + 6.5, style::outline, 1.6);
  strokeLine(cr, cx, cy + 2, cx + 2.5, cy + 6.5, style::outline, 1.6);
  strokeLine(cr, cx, cy - 2, cx + 3.5, cy + 1, style::outline, 1.3);
  cairo_rectangle(cr, cx + 2.5, cy + 1, 3.5, 2.5);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 9, 0, 2 * pi);
  setColour(cr, style::balloonRed);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  strokeLine(cr, cx - 6.3, cy - 6.3, cx + 6.3, cy + 6.3, style::balloonRed, 2.4);
}

// The paper's outline skips its lower-right corner; the triangle drawn next shows that corner
// folded over, in a darker paper tone.
void poster(cairo_t* cr) {
  cairo_move_to(cr, 1, 2);
  cairo_line_to(cr, posterWidth - 2, 1);
  cairo_line_to(cr, posterWidth - 1, posterHeight - 9);
  cairo_line_to(cr, posterWidth - 8, posterHeight - 2);  // a corner come unstuck
  cairo_line_to(cr, 2, posterHeight - 1);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.99, 0.97, 0.88}, 1.4);
  cairo_move_to(cr, posterWidth - 1, posterHeight - 9);
  cairo_line_to(cr, posterWidth - 10, posterHeight - 10);
  cairo_line_to(cr, posterWidth - 8, posterHeight - 2);
  cairo_close_path(cr);
  fillAndOutline(cr, {0.85, 0.82, 0.72}, 1.1);
  // A red header band 12 rows high, under the first text line centred at y 13.5.
  cairo_rectangle(cr, 4, 4, posterWidth - 9, 12);
  setColour(cr, style::balloonRed);
  cairo_fill(cr);
  centredText(cr, "BAUSTELLE!", posterWidth / 2.0 - 0.5, 13.5, 8.6, style::white);
  noEntryPictogram(cr, posterWidth / 2.0, 28);
  centredText(cr, "Betreten verboten!", posterWidth / 2.0 - 1, 45, 5.6, style::outline);
  centredText(cr, "Auch f\xC3\xBCr Beamte!", posterWidth / 2.0 - 2, 53, 5.8, style::balloonRed);
  // The pins at both top corners are drawn last, over the paper and the header band.
  for (double x : {5.0, posterWidth - 6.0}) {  // drawing pins
    cairo_arc(cr, x, 5, 1.8, 0, 2 * pi);
    fillAndOutline(cr, style::riotBlue, 0.8);
  }
}

// --- dust cloud ----------------------------------------------------------------------------

// The puffs breathe in and out, each on its own phase, so four frames loop smoothly.
void dustPuffs(cairo_t* cr, int frame) {
  struct Puff {
    double x, y, r, phase;
  };
  // Each entry is centre x, centre y, base radius and a phase from 0 to 3 in quarter turns.
  const Puff puffs[] = {{60, 40, 20, 0},  {88, 26, 24, 1},  {122, 22, 22, 2}, {154, 32, 21, 3},
                        {180, 44, 17, 1}, {40, 52, 14, 2},  {76, 52, 19, 3},  {112, 48, 22, 0},
                        {148, 52, 19, 1}, {106, 14, 14, 3}, {30, 62, 8, 0},   {196, 58, 9, 2}};
  const double step = pi / 2;
  // sin((phase + frame) · π/2) only takes 0, 1, 0 and −1, so a phase-0 puff of radius 20 measures
  // 20, 21.8, 20 and 18.2 over frames 0 to 3, and frame 4 would equal frame 0.
  auto radius = [&](const Puff& p) { return p.r * (1 + 0.09 * std::sin(p.phase * step + frame * step)); };
  // All rims first, then all lit bodies, then all highlights, so overlapping puffs merge into one
  // cloud with a single dark rim.
  for (auto& p : puffs) {
    fillDisc(cr, p.x, p.y, radius(p) + 1.6, style::outline);
  }
  for (auto& p : puffs) litBall(cr, p.x, p.y, radius(p), dust, false);
  for (auto& p : puffs) {
    double r = radius(p);
    // A highlight up and left of each centre, 0.42 of its radius, at 55% alpha.
    cairo_arc(cr, p.x - r * 0.3, p.y - r * 0.35, r * 0.42, 0, 2 * pi);
    cairo_set_source_rgba(cr, 1, 0.98, 0.93, 0.55);
    cairo_fill(cr);
  }
}

void star(cairo_t* cr, double x, double y, double r, double turn) {
  starPath(cr, x, y, r, turn);
  fillAndOutline(cr, style::helmetYellow, 1.2);
}

// Bits of the hard work flying out of the cloud: a brick, a spanner, stars.
void flyingDebris(cairo_t* cr, int frame) {
  // spin is a quarter turn per frame; the brick turns half of that and drifts 2 pixels right per
  // frame, 3 up on odd frames, while the spanner drifts left, turns the other way and drops 3 on
  // odd frames.
  const double spin = frame * pi / 2;
  cairo_save(cr);
  cairo_translate(cr, 44 + frame * 2, 18 - (frame % 2) * 3);
  cairo_rotate(cr, spin * 0.5);
  cairo_rectangle(cr, -5, -3, 10, 6);
  cairo_restore(cr);
  fillAndOutline(cr, style::brick, 1.3);
  cairo_save(cr);
  cairo_translate(cr, 176 - frame * 2, 16 + (frame % 2) * 3);
  cairo_rotate(cr, -spin * 0.5);
  // The handle is stroked twice, 4 wide in outline colour and then 2 wide in steel, so it shows a
  // dark rim; the open arc at x 7 is the jaw, its gap facing along +x.
  cairo_move_to(cr, -7, 0);
  cairo_line_to(cr, 5, 0);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, -7, 0);
  cairo_line_to(cr, 5, 0);
  setColour(cr, style::steel);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, 7, 0, 3.5, 0.6, 2 * pi - 0.6);
  setColour(cr, style::outline);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke(cr);
  cairo_restore(cr);
  // frame / 2 is integer division, so this star steps 2 pixels down only once, at frame 2.
  star(cr, 132 + (frame % 2) * 4, 6 + (frame / 2) * 2, 5, spin * 0.2);
  star(cr, 84 - (frame % 2) * 3, 68 - frame, 4, -spin * 0.2);
}

}  // namespace

// The braces go over the wall, and the deck over the braces' feet.
cairo_surface_t* makeFloor() {
  return paintedPicture(floorWidth, floorPictureHeight, [&](cairo_t* cr) {
    floorWall(cr);
    backBraces(cr);
    floorDeck(cr);
  });
}

cairo_surface_t* makeLadderLeftInFloor() {
  return paintedPicture(floorWidth, floorLadderHeight, [&](cairo_t* cr) {
    smallLadder(cr, 12, 22);
  });
}

cairo_surface_t* makeLadderRightInFloor() {
  return paintedPicture(floorWidth, floorLadderHeight, [&](cairo_t* cr) {
    smallLadder(cr, 110, 122);
  });
}

// The rail is a 3-wide dark line under a 1.4-wide red one; the poles at x 5, 75 and 145 are drawn
// after it, their couplers sitting on it at railY.
cairo_surface_t* makeFloorPoles() {
  return paintedPicture(floorWidth, floorPictureHeight, [&](cairo_t* cr) {
    const double railY = plankTop - 4;  // hip high for the little visitors
    strokeLine(cr, 3, railY, floorWidth - 3, railY, style::outline, 3);
    strokeLine(cr, 3, railY, floorWidth - 3, railY, style::balloonRed, 1.4);
    for (double x : {5.0, 75.0, 145.0}) frontPole(cr, x);
  });
}

// Back to front: crane, mixer at x 92, bricks under the jib at x 40, the flag whose pennant hangs
// left of its pole at 142, and the formwork boards last.
cairo_surface_t* makeRoofWorks() {
  return paintedPicture(roofWorksWidth, roofWorksHeight, [&](cairo_t* cr) {
    hoistCrane(cr);
    cementMixer(cr, 92);
    brickStack(cr, 40);
    siteFlag(cr, 142);
    formworkDeck(cr);
  });
}

cairo_surface_t* makeFinishedTower() {
  return paintedPicture(towerWidth, towerHeight, [&](cairo_t* cr) {
    tower(cr);
  });
}

cairo_surface_t* makeStreetLadder() {
  return paintedPicture(streetLadderWidth, streetLadderHeight, [&](cairo_t* cr) {
    streetLadder(cr);
  });
}

cairo_surface_t* makePoster() {
  return paintedPicture(posterWidth, posterHeight, [&](cairo_t* cr) {
    poster(cr);
  });
}

// frame drives both the puffs' breathing and the debris positions; frames 0 to 3 make the loop.
cairo_surface_t* makeDustCloud(int frame) {
  return paintedPicture(cloudWidth, cloudHeight, [&](cairo_t* cr) {
    dustPuffs(cr, frame);
    flyingDebris(cr, frame);
  });
}
