// The parts that make each walker look like himself: heads, torsos and what they carry.
// Side-view parts face left; every part is drawn around its own joint with "up" along -y.
#pragma once
#include <cairo.h>

#include "artgen/cast/walkers/puppet.h"

struct Ink {
  double outline;  // outline width in the part's own units
  bool mini;       // small figure: skip faces and fine details
};

void drawTorsoSide(cairo_t* cr, const Walker& w, const Ink& ink);   // origin at the hip joint
void drawHeadSide(cairo_t* cr, const Walker& w, const Pose& pose, const Ink& ink);  // origin at the neck top
void drawHandProp(cairo_t* cr, const Walker& w, const Ink& ink);    // origin at the near hand
void drawTorsoBack(cairo_t* cr, const Walker& w, const Ink& ink);   // origin at the hip centre
void drawHeadBack(cairo_t* cr, const Walker& w, const Ink& ink);    // origin at the neck top
