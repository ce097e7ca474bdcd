// The police minibus that brings the visitors and the press balloon drifting over the site.
#pragma once
#include <cairo.h>

namespace vehicles {

const int busWidth = 180, busHeight = 95;
// The basket hangs below row 160 of the balloon's frame, where shots damage it.
const int balloonWidth = 100, balloonHeight = 200;

cairo_surface_t* bus(int frame);      // 1 driving, 2 braking, 3 standing with the door open
cairo_surface_t* balloon(int frame);  // 1 intact, 2-4 basket ever more shot up, 5 falling wreck

}  // namespace vehicles
