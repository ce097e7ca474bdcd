// Drawing helpers shared by the building site's pictures: wrap-around drawing for tiled layers and the site's recurring materials.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>

#include "artgen/draw/random.h"
#include "artgen/draw/shapes.h"
#include "artgen/draw/style.h"

// Materials that more than one picture of the site is built of.
const Colour mortar = {0.80, 0.74, 0.64};
const Colour roofTile = {0.72, 0.26, 0.16};
const Colour windowGlass = {0.30, 0.42, 0.55};

// Calls draw(dx) for dx = -width, 0 and +width so shapes that cross an edge of a tiled layer
// reappear on the other side and the tiles meet without a seam.
void drawWrapped(int width, const std::function<void(double dx)>& draw);

// A round blob lit from the upper left: body, shade to the lower right, small highlight.
void litBall(cairo_t* cr, double x, double y, double radius, const Colour& fill, bool outline);
void rivet(cairo_t* cr, double x, double y, double radius = 1.3);
// Rows of bricks with mortar lines, filling the rectangle.
void brickCourses(cairo_t* cr, double x, double y, double w, double h, double brickW,
                  double brickH, const Colour& brick, const Colour& mortar, uint32_t seed);
// Text centred on (cx, baseline) in the bold sans face.
void centredText(cairo_t* cr, const char* text, double cx, double baseline, double size,
                 const Colour& c);
