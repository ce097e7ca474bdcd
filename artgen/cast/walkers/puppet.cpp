#include "artgen/cast/walkers/puppet.h"

#include <algorithm>

#include "artgen/cast/walkers/looks.h"
#include "artgen/draw/rig.h"

namespace {

const double farLimbShade = 0.78;  // the limbs on the far side sit in the body's shadow
const double miniFarLimbShade = 0.55;  // the small figure needs the stronger contrast
const double miniLimbFatten = 1.2;
const double miniInnerLine = 0.2;
const double miniHeadScale = 1.2;

// A pose's angle, degrees towards the walker's front (the left), as the rig's angle.
double rigAngle(double degreesForward) { return radians(-degreesForward); }

// Knee and ankle.
LimbJoints legJoints(const Proportions& b, Point hip, const Limb& leg) {
  return limbJoints(hip, rigAngle(leg.swing), b.thigh, rigAngle(leg.swing - leg.bend), b.shin);
}

// Elbow and hand.
LimbJoints armJoints(const Proportions& b, Point shoulder, const Limb& arm) {
  return limbJoints(shoulder, rigAngle(arm.swing), b.upperArm, rigAngle(arm.swing + arm.bend), b.forearm);
}

// Height of the hip above the ground line so that the lower foot stands on it.
double standingHipHeight(const Proportions& b, const Pose& pose) {
  double lowest = 0;
  for (const Limb* leg : {&pose.nearLeg, &pose.farLeg}) {
    lowest = std::max(lowest, legJoints(b, {0, 0}, *leg).end.y);
  }
  return lowest + b.foot;
}

void drawLeg(cairo_t* cr, const Walker& w, Point hip, const Limb& leg, double fatten, double ow,
             double shade) {
  const Proportions& b = w.body;
  LimbJoints j = legJoints(b, hip, leg);
  double width = b.legWidth * fatten;
  cairo_move_to(cr, hip.x, hip.y);
  cairo_line_to(cr, j.middle.x, j.middle.y);
  cairo_line_to(cr, j.end.x, j.end.y);
  outlinedStroke(cr, scaled(w.trousers, shade), width, ow);
  // The shoe sits at a right angle to the shin, toe forward.
  cairo_save(cr);
  cairo_translate(cr, j.end.x, j.end.y);
  turnHanging(cr, rigAngle(leg.swing - leg.bend));
  double length = b.foot * 2.6 * (fatten > 1 ? 1.2 : 1.0);
  double height = b.foot * 1.25 * fatten;
  cairo_new_path(cr);
  cairo_move_to(cr, width * 0.5, -height * 0.2);
  cairo_line_to(cr, width * 0.5, height);
  cairo_line_to(cr, -length + height * 0.5, height);
  cairo_arc_negative(cr, -length + height * 0.5, height * 0.5, height * 0.5, pi / 2, -pi / 2);
  cairo_line_to(cr, -width * 0.3, -height * 0.2);
  cairo_close_path(cr);
  fillAndOutline(cr, scaled(w.shoes, shade), ow);
  cairo_restore(cr);
}

void drawHand(cairo_t* cr, const Walker& w, Point hand, double radius, double ow, double shade) {
  cairo_new_path(cr);
  cairo_arc(cr, hand.x, hand.y, radius, 0, 2 * pi);
  fillAndOutline(cr, scaled(w.hands, shade), ow);
}

void drawArm(cairo_t* cr, const Walker& w, Point shoulder, const Limb& arm, double fatten,
             double ow, double shade) {
  const Proportions& b = w.body;
  LimbJoints j = armJoints(b, shoulder, arm);
  cairo_move_to(cr, shoulder.x, shoulder.y);
  cairo_line_to(cr, j.middle.x, j.middle.y);
  cairo_line_to(cr, j.end.x, j.end.y);
  outlinedStroke(cr, scaled(w.sleeve, shade), b.armWidth * fatten, ow);
  drawHand(cr, w, j.end, b.armWidth * fatten * 0.62, ow, shade);
}

void drawStar(cairo_t* cr, double x, double y, double r, double ow) {
  cairo_new_path(cr);
  starPath(cr, x, y, r);
  fillAndOutline(cr, {1.0, 0.86, 0.15}, ow * 0.55);
}

// Little stars circling a knocked head.
void drawDizzyStars(cairo_t* cr, double headTop, double ow) {
  drawStar(cr, -10, headTop + 1, 2.4, ow);
  drawStar(cr, 9, headTop, 2.2, ow);
  drawStar(cr, 1, headTop - 2.5, 2.0, ow);
}

double headTop(Who who) {
  switch (who) {
    case Who::official: return -22;
    case Who::policeA: return -17.5;
    case Who::policeB: break;
  }
  return -27.5;
}

// A plunger that landed on the head or in the face, drawn in the head's own frame.
void drawStuckPlunger(cairo_t* cr, const Walker& w, const Pose& pose, double ow) {
  struct Spot {
    double headX, headY, faceX, faceY;
  };
  Spot spot = w.who == Who::official  ? Spot{-5, -20.5, -10.5, -9.5}
              : w.who == Who::policeA ? Spot{-4, -16.5, -7.5, -7.5}
                                      : Spot{-8, -22, -11, -9};
  if (pose.plunger == Plunger::head)
    drawPlungerAt(cr, spot.headX, spot.headY, -55 + pose.plungerAngle, ow);
  else if (pose.plunger == Plunger::face)
    drawPlungerAt(cr, spot.faceX, spot.faceY, -90 + pose.plungerAngle, ow);
}

// The head on its neck, with whatever sticks to it or circles round it.
void drawHeadOnTorso(cairo_t* cr, const Walker& w, const Pose& pose, const Ink& ink, bool mini) {
  cairo_save(cr);
  turnUpright(cr, rigAngle(pose.lean));
  cairo_translate(cr, 0, -w.body.torso - w.body.neck);
  turnUpright(cr, rigAngle(pose.headTilt));
  if (mini) cairo_scale(cr, miniHeadScale, miniHeadScale);  // who it is shows in the head
  drawHeadSide(cr, w, pose, ink);
  drawStuckPlunger(cr, w, pose, ink.outline);
  if (pose.face == Face::dizzy && !mini) drawDizzyStars(cr, headTop(w.who), ink.outline);
  cairo_restore(cr);
}

}  // namespace

void outlinedStroke(cairo_t* cr, const Colour& fill, double width, double outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeOutlined(cr, fill, std::max(0.5, width - outline), width + outline);
}

// Wooden handle with a red rubber cup; the cup's mouth sits at (x, y) and the handle points
// away along angleDeg (0 = handle straight up).
void drawPlungerAt(cairo_t* cr, double x, double y, double angleDeg, double outline) {
  const Colour rubber = {0.86, 0.14, 0.12};
  cairo_save(cr);
  cairo_translate(cr, x, y);
  turnUpright(cr, radians(angleDeg));
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -5);
  cairo_line_to(cr, 0, -14);
  outlinedStroke(cr, style::wood, 2.4, outline);
  cairo_new_path(cr);
  cairo_move_to(cr, -5.5, 0.5);
  cairo_curve_to(cr, -5.5, -4, -3, -6.5, 0, -6.5);
  cairo_curve_to(cr, 3, -6.5, 5.5, -4, 5.5, 0.5);
  cairo_close_path(cr);
  fillAndOutline(cr, rubber, outline);
  cairo_new_path(cr);
  openEllipsePath(cr, -1.8, -4, 1.4, 1.0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawWalkerSide(cairo_t* cr, const Walker& w, const Pose& pose, const Stage& at) {
  const Proportions& b = w.body;
  double fatten = at.mini ? miniLimbFatten : 1.0;
  // The small figure gets its rim from the frame maker; inner lines would drown it.
  double ow = at.mini ? miniInnerLine / at.scale : style::outlineWidth / at.scale;
  Ink ink{ow, at.mini};

  double hipHeight = pose.grounded ? standingHipHeight(b, pose) : b.foot + b.shin + b.thigh;
  hipHeight += pose.hipRise;

  cairo_save(cr);
  cairo_translate(cr, at.groundX, at.groundY);
  cairo_scale(cr, at.scale * pose.squashX, at.scale * pose.squashY);
  Point hip = {pose.hipX, -hipHeight};
  cairo_translate(cr, hip.x, hip.y);
  turnUpright(cr, rigAngle(pose.tilt));
  hip = {0, 0};
  Point shoulder = along(hip, rigAngle(180 - pose.lean), b.torso);
  // The far shoulder sits a little behind the near one.
  Point farShoulder = {shoulder.x + 1.5, shoulder.y + 0.5};

  double farShade = at.mini ? miniFarLimbShade : farLimbShade;
  drawArm(cr, w, farShoulder, pose.farArm, fatten, ow, farShade);
  drawLeg(cr, w, {hip.x + 1.5, hip.y}, pose.farLeg, fatten, ow, farShade);
  drawLeg(cr, w, hip, pose.nearLeg, fatten, ow, 1.0);

  // A near arm thrown up over the head is drawn behind it, so the face stays readable.
  bool armOverHead = pose.nearArm.swing > 140;
  cairo_save(cr);
  turnUpright(cr, rigAngle(pose.lean));
  drawTorsoSide(cr, w, ink);
  cairo_restore(cr);
  if (armOverHead) drawArm(cr, w, shoulder, pose.nearArm, fatten, ow, 1.0);
  drawHeadOnTorso(cr, w, pose, ink, at.mini);
  if (pose.plunger == Plunger::low)
    drawPlungerAt(cr, -b.belly + 2.5, -3.5, -68 + pose.plungerAngle, ow);
  if (!pose.emptyHanded) {
    cairo_save(cr);
    Point hand = armJoints(b, shoulder, pose.nearArm).end;
    cairo_translate(cr, hand.x, hand.y);
    drawHandProp(cr, w, ink);
    cairo_restore(cr);
  }
  if (!armOverHead) drawArm(cr, w, shoulder, pose.nearArm, fatten, ow, 1.0);
  cairo_restore(cr);
}

// Last rung: knees on the walkway's edge, body bent forward over it, soles towards us.
void drawClimbingOver(cairo_t* cr, const Walker& w, const Ink& ink) {
  const Proportions& b = w.body;
  const double foreshorten = 0.5;
  double halfHips = b.legWidth * 0.6;
  double hipY = -b.thigh * 0.75;
  for (int side = -1; side <= 1; side += 2) {
    double hx = side * halfHips;
    cairo_new_path(cr);
    cairo_move_to(cr, hx, hipY);
    cairo_line_to(cr, hx + side * 1.5, 0);
    outlinedStroke(cr, w.trousers, b.legWidth, ink.outline);
    cairo_new_path(cr);
    openEllipsePath(cr, hx + side * 1.5, 2.5, b.legWidth * 0.55, b.foot * 1.1);
    fillAndOutline(cr, w.shoes, ink.outline);
  }
  cairo_save(cr);
  cairo_translate(cr, 0, hipY);
  cairo_save(cr);
  cairo_scale(cr, 1, foreshorten);
  drawTorsoBack(cr, w, ink);
  cairo_restore(cr);
  double shoulderY = -b.torso * foreshorten;
  double shoulderX = b.backWidth * 0.5 - b.armWidth * 0.45;
  for (int side = -1; side <= 1; side += 2) {
    Point s = {side * shoulderX, shoulderY + 2};
    Point elbow = {s.x + side * 4, s.y + 3};
    Point hand = {s.x + side * 3, s.y - 3};
    cairo_new_path(cr);
    cairo_move_to(cr, s.x, s.y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, hand.x, hand.y);
    outlinedStroke(cr, w.sleeve, b.armWidth, ink.outline);
    drawHand(cr, w, hand, b.armWidth * 0.62, ink.outline, 1.0);
  }
  cairo_translate(cr, 0, shoulderY + 5);
  drawHeadBack(cr, w, ink);
  cairo_restore(cr);
}

void drawWalkerClimbing(cairo_t* cr, const Walker& w, const ClimbPose& pose, const Stage& at) {
  const Proportions& b = w.body;
  double ow = style::outlineWidth / at.scale;
  Ink ink{ow, at.mini};
  if (pose.onTop) {
    cairo_save(cr);
    cairo_translate(cr, at.groundX, at.groundY - pose.rise);
    cairo_scale(cr, at.scale, at.scale);
    drawClimbingOver(cr, w, ink);
    cairo_restore(cr);
    return;
  }
  double halfHips = b.legWidth * 0.55;
  double legLength = b.thigh + b.shin;

  cairo_save(cr);
  cairo_translate(cr, at.groundX, at.groundY - pose.rise);
  cairo_scale(cr, at.scale, at.scale);
  double hipY = -(legLength + b.foot);

  // Legs from behind: a lifted knee shortens the leg and raises its foot.
  for (int side = -1; side <= 1; side += 2) {
    double lift = side < 0 ? pose.leftKnee : pose.rightKnee;
    double hx = side * halfHips;
    double footY = -b.foot - lift;
    double kneeY = (hipY + footY) * 0.5 - lift * 0.15;
    double kneeX = hx + side * lift * 0.18;
    cairo_new_path(cr);
    cairo_move_to(cr, hx, hipY);
    cairo_line_to(cr, kneeX, kneeY);
    cairo_line_to(cr, hx, footY);
    outlinedStroke(cr, w.trousers, b.legWidth, ow);
    // Sole and heel seen from behind.
    cairo_new_path(cr);
    cairo_rectangle(cr, hx - b.legWidth * 0.55, footY - 1, b.legWidth * 1.1, b.foot + 1);
    fillAndOutline(cr, w.shoes, ow);
  }

  cairo_save(cr);
  cairo_translate(cr, 0, hipY);
  drawTorsoBack(cr, w, ink);
  double shoulderY = -b.torso;
  double shoulderX = b.backWidth * 0.5 - b.armWidth * 0.45;
  for (int side = -1; side <= 1; side += 2) {
    double handUp = side < 0 ? pose.leftHand : pose.rightHand;
    Point s = {side * shoulderX, shoulderY + 1};
    Point hand = {s.x + side * 3.5, s.y - handUp};
    Point elbow = {s.x + side * 6.5, (s.y + hand.y) * 0.5 + 2};
    cairo_new_path(cr);
    cairo_move_to(cr, s.x, s.y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, hand.x, hand.y);
    outlinedStroke(cr, w.sleeve, b.armWidth, ow);
    drawHand(cr, w, hand, b.armWidth * 0.62, ow, 1.0);
  }
  cairo_translate(cr, 0, -b.torso - b.neck);
  drawHeadBack(cr, w, ink);
  cairo_restore(cr);
  cairo_restore(cr);
}
