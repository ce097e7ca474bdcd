// The evening site that the title and the closing picture share: sky, sun, town, building, crane.
#pragma once
#include <cairo.h>

namespace backdrop {

void eveningSky(cairo_t* cr, double horizonY);
void settingSun(cairo_t* cr, double cx, double horizonY, double radius);
void distantTown(cairo_t* cr, double horizonY, unsigned seed);
void siteGround(cairo_t* cr, double horizonY);
// A brick building with `floors` storeys standing on the ground, its top at `top`; lit windows
// when the day's work is done, scaffolding and a bare top floor while it is still going up.
void building(cairo_t* cr, double left, double width, double top, double groundY, bool finished);
// A tower crane whose jib's upper edge runs at jibY from jibLeft to the right screen edge.
void crane(cairo_t* cr, double towerX, double jibY, double jibLeft, double groundY);
void fence(cairo_t* cr, double y, double left, double right);

}  // namespace backdrop
