// The building site's picture makers, one per archive entry (frame makers take the frame).
#pragma once
#include <cairo.h>

#include "artgen/core/art.h"

// Parallax layers, back to front. Each one wraps left to right without a seam, since the game
// tiles them side by side at every camera position.
cairo_surface_t* makeSky();
cairo_surface_t* makeFarWall();
cairo_surface_t* makeCourtyard();
cairo_surface_t* makeParapetWall();
cairo_surface_t* makeWalkwayFront();
cairo_surface_t* makeBushes();

// The sun's gradient and mask.
IndexedImage makeSunColours();
IndexedImage makeSunMask();

// The growing building and what stands around it. Every floor is this wide, and the courtyard
// leaves a gap for it.
const int floorWidth = 150;
cairo_surface_t* makeFloor();
cairo_surface_t* makeLadderLeftInFloor();
cairo_surface_t* makeLadderRightInFloor();
cairo_surface_t* makeFloorPoles();
cairo_surface_t* makeRoofWorks();
cairo_surface_t* makeFinishedTower();
cairo_surface_t* makeStreetLadder();
cairo_surface_t* makePoster();
cairo_surface_t* makeDustCloud(int frame);  // frames 0-3

// The steam machine and its moving parts.
cairo_surface_t* makeMachineBody();
cairo_surface_t* makeHose(int frame);       // 1 still, 2-3 pulsing
cairo_surface_t* makeWhistle(int frame);    // 1 at rest, 2-7 blowing harder
cairo_surface_t* makeFlywheel(int frame);   // 1-4
cairo_surface_t* makeFirebox(int frame);    // 1-4
cairo_surface_t* makeChimney(int frame);    // 1-4
cairo_surface_t* makeSmoke(int frame);      // 1-5
cairo_surface_t* makeGunUp();
cairo_surface_t* makeGunSideways();
cairo_surface_t* makeMuzzleBlast(int frame);  // 1-6
cairo_surface_t* makeGauge(int frame);        // 1-4: pressure 0-3
