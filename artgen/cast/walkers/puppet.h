// A small 2D puppet for the three walkers (the official and the two policemen): body parts as
// vector shapes hung on a skeleton, so every walk, climb, hit and fall frame of one person is
// drawn from the same proportions. Side views face left (the game mirrors them); climbing is
// seen from behind.
#pragma once
#include <cairo.h>

#include "artgen/draw/shapes.h"
#include "artgen/draw/style.h"

enum class Who { official, policeA, policeB };

// The poses are written in degrees towards the walker's front, the left of the picture; the
// puppet hands them to the rig (draw/rig.h) in its convention. swing turns a limb from hanging
// straight down towards the front; bend folds the knee backwards or the elbow forwards.
struct Limb {
  double swing = 0;
  double bend = 0;
};

enum class Face { calm, grim, shocked, dizzy, popEyed, squeezed };
enum class Plunger { none, head, face, low };

struct Pose {
  Limb nearLeg, farLeg, nearArm, farArm;
  double lean = 0;       // torso tipped forward
  double headTilt = 0;   // head tipped forward on top of the lean
  double tilt = 0;       // the whole body turned forward around the hip (tumbling)
  double hipX = 0;       // hip shift to the right of the frame's centre line
  double hipRise = 0;    // hip lifted above its standing height (jumps, falls)
  bool grounded = true;  // lowest foot touches the ground line (else hipRise from leg length)
  double squashX = 1, squashY = 1;  // cartoon squash around the feet
  Face face = Face::calm;
  Plunger plunger = Plunger::none;
  double plungerAngle = 0;  // wobble of a stuck plunger, degrees towards the right
  bool emptyHanded = false;  // the official has dropped his briefcase
};

// Back view on a ladder: hands and feet heights above the ground line of the figure.
struct ClimbPose {
  double rise = 0;                  // feet of the figure above its starting rung
  double leftHand = 0, rightHand = 0;  // hand heights above the shoulder line
  double leftKnee = 0, rightKnee = 0;  // knee lifts in pixels
  bool onTop = false;               // kneeling over the walkway's edge (rise to the knees)
};

struct Proportions {
  double foot;      // ankle to sole
  double shin, thigh;
  double torso;     // hip joint to shoulder joint
  double neck;
  double legWidth, armWidth;
  double upperArm, forearm;
  double chestDepth, hipDepth, belly;  // side-view torso widths and paunch
  double backWidth;                    // shoulder width seen from behind
};

// Everything that tells one walker from another.
struct Walker {
  Who who;
  Proportions body;
  Colour coat, trousers, shoes, sleeve, hands;
};

const Walker& walkerLook(Who who);

// Where things are drawn: the ground point under the hip, the scale (1 = game size) and
// whether the small figure inside the building is meant (fewer details, chunkier limbs).
struct Stage {
  double groundX, groundY;
  double scale = 1;
  bool mini = false;
};

void drawWalkerSide(cairo_t* cr, const Walker& w, const Pose& pose, const Stage& at);
void drawWalkerClimbing(cairo_t* cr, const Walker& w, const ClimbPose& pose, const Stage& at);

// Drawing helpers shared by the looks.
void outlinedStroke(cairo_t* cr, const Colour& fill, double width, double outline);
// The plunger's handle leans angleDeg degrees to the right of straight up.
void drawPlungerAt(cairo_t* cr, double x, double y, double angleDeg, double outline);
