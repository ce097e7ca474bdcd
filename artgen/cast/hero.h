// Zandor the construction worker: one jointed figure posed for every frame of the hero.
#pragma once
#include <cairo.h>

namespace hero {

// Every hero frame has this size; his body stands centred so that mirrored frames line up.
const int frameWidth = 96;
const int frameHeight = 92;

cairo_surface_t* standing(int frame);        // 1 standing, 2-3 impatient look at the watch
cairo_surface_t* running(int frame);         // 1-10, facing right
cairo_surface_t* swatting(int frame);        // 1-7, swung to the right
cairo_surface_t* throwing(int frame);        // 1-4, plunger thrown to the right
// Strolling home after work, waving good-bye (for the closing picture).
cairo_surface_t* homeward();
enum class Aim { ahead, right, left };
cairo_surface_t* firing(Aim aim, int frame);  // 1 at rest at the gun, 2 recoil

}  // namespace hero
