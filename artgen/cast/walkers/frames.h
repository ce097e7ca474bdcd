// Frame sizes and the makers shared by the three walkers' series.
#pragma once
#include "artgen/core/art.h"
#include "artgen/cast/walkers/puppet.h"

// Side views of every series share one width and centre line, so walking, standing, being
// hit and falling never jump sideways (also not in the mirrored twins).
const int sideFrameWidth = 48;
const int walkFrameHeight = 84;
const int hitFrameHeight = 96;
// Seen from behind on a ladder: feet from the street (row 187) up to the walkway (row 45).
const int climbFrameWidth = 48;
const int climbFrameHeight = 190;
const int climbStartFeetRow = 187;
const int climbEndFeetRow = 45;
const int climbHighestFeetRow = 92;  // last rung before he kneels over the edge
// The small figure inside the building, where the floors stand floorHeight apart.
const int miniFrameWidth = 14;
const int miniFrameHeight = 18;
const int walkCycleLength = 10;

// One walk frame (index 0-9) of the cycle towards the left; index 3 doubles as standing.
Pose walkPose(Who who, int index);

// Tumbling off the scaffold; step counts the frames of the fall.
Pose fallPose(int step, Face face, Plunger plunger);

// A side-view frame with the figure's feet on row groundRow.
cairo_surface_t* sideFrame(Who who, const Pose& pose, int height, double groundRow);
cairo_surface_t* miniFrame(Who who, int index);
cairo_surface_t* climbFrame(Who who, int index);
