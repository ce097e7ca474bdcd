// The opening card on black and the plunger that lands on it with a "PLOPP!".
#pragma once
#include <cairo.h>

#include "state/gamenumbers.h"

namespace intro {

// The card is drawn at introCard every step; the landing plunger at introLanding once and the
// wobbling plunger at introWobble after it, always inside the card so nothing is left behind
// when the card is drawn again. Only the "PLOPP!" burst lies right of the card, and stays.
const int cardWidth = 206, cardHeight = 336;
const int landingWidth = 260, landingHeight = 120;
const int wobbleWidth = 70, wobbleHeight = 95;

cairo_surface_t* card();
cairo_surface_t* landing();
cairo_surface_t* wobble(int frame);  // 1 upright, 2 leaning left, 3 leaning right

}  // namespace intro
