// The title menu: the evening site with the three difficulty signs and the name plate.
#pragma once
#include <cairo.h>

namespace title {

const int buttonWidth = 204, buttonHeight = 30;

cairo_surface_t* background();
// 1 top "SCHLIMMPHASE", 2 middle "NORMALPROZESS", 3 bottom "SCHLAPPSTUFE", lit up.
cairo_surface_t* highlight(int button);

}  // namespace title
