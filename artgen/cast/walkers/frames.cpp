#include "artgen/cast/walkers/frames.h"

#include <algorithm>
#include <cmath>


namespace {

const double miniScale = 0.19;

struct Gait {
  double stride, kneeLift, armSwing, lean;
};

Gait gaitOf(Who who) {
  switch (who) {
    case Who::official: return {19, 42, 24, -3};  // chest out, belly first
    case Who::policeA: return {22, 50, 30, 5};    // short legs, brisk
    case Who::policeB: break;
  }
  return {22, 45, 22, 3};  // heavy, steady stomp
}

}  // namespace

Pose walkPose(Who who, int index) {
  Gait g = gaitOf(who);
  // Frame 4 (index 3) is the passing pose, arms hanging and the swinging knee only lightly
  // bent: it doubles as standing.
  double phase = 2 * pi * (index - 3) / walkCycleLength;
  Pose pose;
  pose.lean = g.lean;
  auto leg = [&](double p) {
    Limb l;
    l.swing = g.stride * std::sin(p);
    // The knee folds most just after the foot leaves the ground and is straight again
    // before it lands.
    double fold = std::max(0.0, std::cos(p + pi / 4));
    l.bend = g.kneeLift * fold * fold + 4;
    return l;
  };
  pose.nearLeg = leg(phase);
  pose.farLeg = leg(phase + pi);
  pose.farArm = {g.armSwing * std::sin(phase), 18 + 10 * std::sin(phase)};
  if (who == Who::official) {
    // The briefcase hand barely swings; the weight pulls it straight.
    pose.nearArm = {-5 * std::sin(phase) + 3, 6};
  } else {
    pose.nearArm = {-g.armSwing * std::sin(phase), 20 - 10 * std::sin(phase)};
  }
  return pose;
}

// Falling off the scaffold, arms thrown up and legs kicking; drawn low in the frame so the
// raised hands fit under its top edge.
Pose fallPose(int step, Face face, Plunger plunger) {
  Pose p;
  p.emptyHanded = true;
  p.face = face;
  p.plunger = plunger;
  p.grounded = false;
  bool even = step % 2 == 0;
  p.tilt = even ? -8 : 4;
  p.hipX = even ? -3 : 4;
  p.hipRise = -10;
  p.plungerAngle = plunger == Plunger::face ? (even ? 20 : 40) : (even ? 14 : 26);
  // "Aaah!": the near hand flung up before the face, the far arm thrown back over the head.
  p.nearArm = even ? Limb{95, 70} : Limb{85, 82};
  p.farArm = even ? Limb{205, 25} : Limb{198, -5};
  p.nearLeg = even ? Limb{50, 90} : Limb{-18, 12};
  p.farLeg = even ? Limb{-20, 10} : Limb{55, 95};
  if (step >= 2) {  // further down, tumbling
    p.tilt = even ? -10 : 4;
    p.hipX = even ? -3 : 5;
    p.nearLeg = {55, 95};
    p.farLeg = {35, 70};
  }
  return p;
}

cairo_surface_t* sideFrame(Who who, const Pose& pose, int height, double groundRow) {
  return paintedPicture(sideFrameWidth, height, [&](cairo_t* cr) {
    drawWalkerSide(cr, walkerLook(who), pose, {sideFrameWidth / 2.0, groundRow});
  });
}

// The small figure is drawn in flat colours and then given one thin rim around its
// silhouette, so it stays a coloured little person rather than a dark scribble.
cairo_surface_t* miniFrame(Who who, int index) {
  cairo_surface_t* figure = newCanvas(miniFrameWidth, miniFrameHeight);
  cairo_t* cr = cairo_create(figure);
  Stage at{miniFrameWidth / 2.0, miniFrameHeight - 1.2, miniScale, true};
  drawWalkerSide(cr, walkerLook(who), walkPose(who, index), at);
  cairo_destroy(cr);

  cairo_surface_t* surface = newCanvas(miniFrameWidth, miniFrameHeight);
  cr = cairo_create(surface);
  setColour(cr, style::outline);
  const double rim = 0.75;
  for (int k = 0; k < 8; ++k) {
    double a = k * pi / 4;
    cairo_mask_surface(cr, figure, rim * std::cos(a), rim * std::sin(a));
  }
  cairo_set_source_surface(cr, figure, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(figure);
  return surface;
}

// index 0-4: hand over hand up the ladder until the head nearly leaves the frame; index 5:
// kneeling over the walkway's edge (the next frame shown is him standing up there).
cairo_surface_t* climbFrame(Who who, int index) {
  const int steps = 5;
  ClimbPose pose;
  if (index == steps) {
    pose.onTop = true;
    pose.rise = climbStartFeetRow - climbEndFeetRow;
  } else {
    pose.rise = (climbStartFeetRow - climbHighestFeetRow) * double(index) / (steps - 1);
    bool leftUp = index % 2 == 0;
    pose.leftHand = leftUp ? 27 : 13;
    pose.rightHand = leftUp ? 13 : 27;
    pose.leftKnee = leftUp ? 0 : 9;
    pose.rightKnee = leftUp ? 9 : 0;
  }
  return paintedPicture(climbFrameWidth, climbFrameHeight, [&](cairo_t* cr) {
    drawWalkerClimbing(cr, walkerLook(who), pose, {climbFrameWidth / 2.0, double(climbStartFeetRow)});
  });
}
