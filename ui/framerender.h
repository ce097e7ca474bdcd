// One picture of the building site: parallax layers, actors, sun, building, machine, ladders
// and the HUD. While the game runs it also steps and moves every actor.
#pragma once
#include <SDL/SDL.h>
#include <string>

// Horizontal offset of layer from the camera value viewScroll.
int layerOffset(int layer);
// Draws the whole picture onto the screen with its top-left corner at (x, y); a picture that
// is not there draws nothing.
void drawPicture(SDL_Surface* picture, int x, int y);
// Composes the frame onto screen; with advance the actors move and the HUD is drawn.
void drawFrame(int advance);
// The HUD's time of day for a game clock in minutes since 07:00 ("07:00" at 0, "19:00" at 720).
std::string clockText(float clock);
