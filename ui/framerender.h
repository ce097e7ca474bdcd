// One picture of the building site: parallax layers, actors, sun, building, machine, ladders
// and the HUD. While the game runs it also steps and moves every actor.
#pragma once

// Horizontal offset of layer from the camera value viewScroll.
int layerOffset(int layer);
// Composes the frame onto screen; with advance the actors move and the HUD is drawn.
void drawFrame(int advance);
