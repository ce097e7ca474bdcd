// The closing picture: the finished building and Zandor strolling home into the sunset.
#pragma once
#include <cairo.h>

namespace ending {

cairo_surface_t* closingPicture();

}  // namespace ending
