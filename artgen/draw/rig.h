// The skeleton arithmetic of the jointed figures, the hero and the walkers alike. One convention:
// angles in radians, 0 for a limb hanging straight down, positive turning it towards the right
// of the picture. A figure drawn facing left swings its limbs forward with negative angles.
#pragma once
#include <cairo.h>

#include <cmath>

#include "artgen/draw/angles.h"

struct Point {
  double x, y;
};

inline double radians(double degrees) { return degrees * pi / 180.0; }

// The point length away from `from` in the direction angle.
inline Point along(Point from, double angle, double length) {
  return {from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
}

// A limb of two parts from its root joint: knee and ankle of a leg, elbow and hand of an arm.
struct LimbJoints {
  Point middle, end;
};

inline LimbJoints limbJoints(Point root, double upperAngle, double upperLength, double lowerAngle,
                             double lowerLength) {
  Point middle = along(root, upperAngle, upperLength);
  return {middle, along(middle, lowerAngle, lowerLength)};
}

// Turns the drawing so that a part drawn hanging down (along +y) points along angle.
inline void turnHanging(cairo_t* cr, double angle) { cairo_rotate(cr, -angle); }
// Turns the drawing so that a part drawn standing up (along -y) leans by angle.
inline void turnUpright(cairo_t* cr, double angle) { cairo_rotate(cr, angle); }
