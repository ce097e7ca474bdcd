// The rooster that pops up behind the wall and the vulture waiting on the title screen.
#pragma once
#include <cairo.h>

namespace animals {

const int roosterWidth = 40, roosterHeight = 50;
const int vultureWidth = 110, vultureHeight = 80;
// Where the vulture's talons grip, in its frame: the title picture puts its perch there.
const int vultureFeetY = 74;

cairo_surface_t* rooster(int frame);  // 1 looking round, 2-5 crowing
cairo_surface_t* vulture(int frame);  // 1 wings up, 2 level, 3 down

}  // namespace animals
