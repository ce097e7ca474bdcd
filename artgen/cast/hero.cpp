/*
 * Paints the hero's animation frames by posing a jointed figure. Each public function fills a Pose
 * with joint angles, a tool and flags. skeletonFor turns the pose into hip, neck and head points
 * with the feet on the ground. draw() then paints the far limbs, legs, torso, head and near arm in
 * that order on a new canvas, which it returns. Far-side limbs and boots are darker copies of the
 * near ones, and the frames aimed left are the same figure mirrored through a second canvas.
 */
#include "artgen/cast/hero.h"

#include <algorithm>
#include <cmath>

#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"
#include "artgen/draw/rig.h"

using namespace castdraw;

namespace hero {
namespace {

const Colour shirt = {0.22, 0.42, 0.80};
const Colour bootBrown = {0.45, 0.27, 0.12};
const Colour moustache = {0.36, 0.20, 0.10};
const Colour reflector = {0.98, 0.96, 0.70};
const Colour rubberRed = {0.80, 0.12, 0.10};
const Colour meshGreen = {0.30, 0.75, 0.25};
const Colour grip = {0.20, 0.20, 0.22};

// Body proportions in pixels; the thigh, shin and boot together decide how high the hip sits.
const double thighLength = 14, shinLength = 13, bootHeight = 7;
const double upperArmLength = 12.5, forearmLength = 11.5;
const double torsoHeight = 24;
const double headScale = 1.22;
// The bottom row of the frame is the ground line the boots stand on.
const double groundY = frameHeight - 1;
const double centreX = frameWidth / 2.0;

enum class Face { grin, shout, focused, impatient };
enum class Tool { none, swatter, plunger, grips };

// Angles follow the rig (draw/rig.h): radians, 0 hanging down, positive towards his front.
struct Arm {
  double shoulder = 0.15;  // 0 hangs down, pi/2 points forward (right), pi points up
  double elbow = 0.3;      // bend of the forearm, forward positive
};

struct Leg {
  double hip = 0.0;
  double knee = 0.0;       // the shin swings back by this much
};

struct Pose {
  Arm nearArm, farArm;
  Leg nearLeg, farLeg;
  double lean = 0.05;      // torso tilt forward
  double shiftX = 0;
  double lift = 0;         // extra height above the ground (a hop)
  double headTilt = 0;
  Face face = Face::grin;
  Tool tool = Tool::none;
  // The tool's angle is added to the near forearm's angle, so 0 holds the tool in line with the
  // forearm.
  double toolAngle = 0;    // relative to the near forearm
  bool watch = false;
  bool plungerFlying = false;
  bool speedLines = false;
  bool recoil = false;
  bool armBehind = false;  // winding up, the near arm goes back behind his head
};

// Elbow and hand.
LimbJoints armJoints(Point shoulder, const Arm& arm) {
  // The forearm's angle is absolute: the shoulder angle plus the elbow bend.
  return limbJoints(shoulder, arm.shoulder, upperArmLength, arm.shoulder + arm.elbow, forearmLength);
}

double legDrop(const Leg& leg) {
  // Vertical reach of thigh plus shin, using the shin angle hip - knee. For the rest pose's near
  // leg (0.12, 0.05) this is 14 cos 0.12 + 13 cos 0.07, about 26.9 px.
  return thighLength * std::cos(leg.hip) + shinLength * std::cos(leg.hip - leg.knee);
}

struct Skeleton {
  Point hip, neck, head;
  double lean;
};

Skeleton skeletonFor(const Pose& pose) {
  // The longer-reaching leg sets the hip height, so that leg's boot lands on the ground and the
  // other foot is raised; lift then hops the whole body.
  double drop = std::max(legDrop(pose.nearLeg), legDrop(pose.farLeg));
  Skeleton s;
  s.lean = pose.lean;
  s.hip = {centreX + pose.shiftX, groundY - bootHeight - drop - pose.lift};
  // pi points up in the rig, so pi - lean tilts the torso forward; the head centre is 12 px
  // further along, tilted further by headTilt.
  s.neck = along(s.hip, pi - pose.lean, torsoHeight);
  s.head = along(s.neck, pi - pose.lean - pose.headTilt, 12);
  return s;
}

void drawLeg(cairo_t* cr, Point hip, const Leg& leg, bool far) {
  // Far limbs take a darker tone so they read as further back.
  Colour cloth = far ? scaled(style::heroOveralls, 0.78) : style::heroOveralls;
  LimbJoints j = limbJoints(hip, leg.hip, thighLength, leg.hip - leg.knee, shinLength);
  Point knee = j.middle, ankle = j.end;
  limb(cr, hip.x, hip.y, knee.x, knee.y, ankle.x, ankle.y, 9, cloth);
  // The reflective stripe across the shin.
  double shin = leg.hip - leg.knee;
  // The reflective band sits 55 percent of the way down the shin and spans 3.2 px to each side
  // across it.
  Point band = along(knee, shin, shinLength * 0.55);
  Point bandA = along(band, shin + pi / 2, 3.2), bandB = along(band, shin - pi / 2, 3.2);
  limb(cr, bandA.x, bandA.y, bandB.x, bandB.y, 2.2, far ? scaled(reflector, 0.8) : reflector);
  // The boot sits flat when planted and tips with the shin when the leg swings.
  double tip = std::clamp((leg.hip - leg.knee) * 0.6, -0.5, 0.6);
  cairo_save(cr);
  cairo_translate(cr, ankle.x, ankle.y);
  turnHanging(cr, tip);
  cairo_new_path(cr);
  cairo_move_to(cr, -5, -3);
  cairo_line_to(cr, 4, -3);
  cairo_curve_to(cr, 9, -3, 10, 1, 10, 4);
  cairo_line_to(cr, -5, 4);
  cairo_close_path(cr);
  paintLit(cr, far ? scaled(bootBrown, 0.8) : bootBrown, light::figure);
  limb(cr, -5, 4, 10, 4, 1.2, style::outline);
  cairo_restore(cr);
}

void drawTorso(cairo_t* cr, const Skeleton& s) {
  cairo_save(cr);
  // Drawn in hip space and turned by the lean, so negative y runs up the torso towards
  // torsoHeight.
  cairo_translate(cr, s.hip.x, s.hip.y);
  turnUpright(cr, s.lean);
  // Shirt showing at the shoulders, then the overall's bib and trousers seat.
  cairo_new_path(cr);
  roundedRectPath(cr, -12, -torsoHeight - 1, 25, 16, 6);
  paintLit(cr, shirt, light::figure);
  cairo_new_path(cr);
  cairo_move_to(cr, -12, 3);
  cairo_line_to(cr, -11, -torsoHeight + 12);
  cairo_line_to(cr, -7, -torsoHeight + 9);
  cairo_line_to(cr, 9, -torsoHeight + 9);
  cairo_line_to(cr, 12, -torsoHeight + 12);
  cairo_line_to(cr, 13, 3);
  cairo_curve_to(cr, 8, 6, -7, 6, -12, 3);
  cairo_close_path(cr);
  paintLit(cr, style::heroOveralls, light::figure);
  // Straps, buttons and the bib pocket with a folding rule.
  limb(cr, -7, -torsoHeight + 9, -6, -torsoHeight + 1, 2.4, scaled(style::heroOveralls, 0.85));
  limb(cr, 8, -torsoHeight + 9, 7, -torsoHeight + 1, 2.4, scaled(style::heroOveralls, 0.85));
  cairo_new_path(cr);
  ellipsePath(cr, -6.5, -torsoHeight + 10.5, 1.6, 1.6);
  paintFlat(cr, style::helmetYellow, 0.9);
  ellipsePath(cr, 8, -torsoHeight + 10.5, 1.6, 1.6);
  paintFlat(cr, style::helmetYellow, 0.9);
  limb(cr, 2, -torsoHeight + 12, 2, -torsoHeight + 15, 2, style::helmetYellow);
  cairo_new_path(cr);
  roundedRectPath(cr, -3, -torsoHeight + 14, 10, 7, 1.5);
  paintFlat(cr, scaled(style::heroOveralls, 0.9), 1.1);
  limb(cr, -9, -2, 11, -2, 1.0, scaled(style::heroOveralls, 0.7));
  cairo_restore(cr);
}

void drawSwatter(cairo_t* cr, Point hand, double angle) {
  // The swatter head hangs from the end of the 7 px handle, turned by the same angle so that it
  // carries on along the handle.
  Point end = along(hand, angle, 7);
  limb(cr, hand.x, hand.y, end.x, end.y, 2.2, style::wood);
  cairo_save(cr);
  cairo_translate(cr, end.x, end.y);
  turnHanging(cr, angle);
  cairo_new_path(cr);
  roundedRectPath(cr, -5, 0, 10, 10.5, 3.2);
  paintLit(cr, meshGreen, light::figure);
  cairo_set_line_width(cr, 0.8);
  setColour(cr, scaled(meshGreen, 0.6));
  // The mesh is three rows and three columns of lines, stroked in one go.
  for (double y = 2.8; y < 10; y += 2.6) {
    cairo_move_to(cr, -4.5, y);
    cairo_line_to(cr, 4.5, y);
  }
  for (double x = -2.5; x < 4; x += 2.8) {
    cairo_move_to(cr, x, 1);
    cairo_line_to(cr, x, 9.8);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawPlunger(cairo_t* cr, Point grip, double angle) {
  // The stick runs from 5 px behind the grip to 10 px ahead of it, with the rubber cup at the far
  // end.
  Point back = along(grip, angle, -5);
  Point front = along(grip, angle, 10);
  limb(cr, back.x, back.y, front.x, front.y, 2.4, style::wood);
  cairo_save(cr);
  cairo_translate(cr, front.x, front.y);
  turnHanging(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, -2.5, 0);
  cairo_curve_to(cr, -6, 2, -7, 5, -7, 7);
  cairo_line_to(cr, 7, 7);
  cairo_curve_to(cr, 7, 5, 6, 2, 2.5, 0);
  cairo_close_path(cr);
  paintLit(cr, rubberRed, light::figure);
  cairo_restore(cr);
}

void drawHand(cairo_t* cr, Point hand, bool far) {
  cairo_new_path(cr);
  ellipsePath(cr, hand.x, hand.y, 3.3, 3.3);
  paintLit(cr, far ? scaled(style::skin, 0.85) : style::skin, light::figure, 1.3);
}

Point drawArm(cairo_t* cr, Point shoulder, const Arm& arm, bool far) {
  Colour skinTone = far ? scaled(style::skin, 0.85) : style::skin;
  LimbJoints j = armJoints(shoulder, arm);
  limb(cr, shoulder.x, shoulder.y, j.middle.x, j.middle.y, j.end.x, j.end.y, 7, skinTone);
  // The short sleeve is drawn over the top of the upper arm, so the shirt covers the shoulder
  // joint.
  Point sleeveEnd = along(shoulder, arm.shoulder, 3.5);
  limb(cr, shoulder.x, shoulder.y, sleeveEnd.x, sleeveEnd.y, 7.5, far ? scaled(shirt, 0.85) : shirt);
  return j.end;
}

void drawWatch(cairo_t* cr, Point hand, double forearmAngle) {
  // The watch face sits 4 px back from the hand along the forearm, on the wrist.
  Point w = along(hand, forearmAngle, -4);
  cairo_new_path(cr);
  ellipsePath(cr, w.x, w.y, 3.2, 3.2);
  paintFlat(cr, {0.92, 0.92, 0.96}, 1.2);
  limb(cr, w.x, w.y, w.x + 0.3, w.y - 1.8, 0.2, style::outline);
}

void drawEye(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  ellipsePath(cr, x, y, 1.9, 2.3);
  paintFlat(cr, style::white, 0.9);
  cairo_new_path(cr);
  ellipsePath(cr, x + 0.6, y + 0.2, 1.0, 1.3);
  setColour(cr, style::outline);
  cairo_fill(cr);
}

void drawFace(cairo_t* cr, Face face) {
  // Ear, eyes under bushy brows, the big nose and the moustache; head centre at (0, 0).
  cairo_new_path(cr);
  ellipsePath(cr, -7.5, 1.5, 2.4, 3);
  paintFlat(cr, scaled(style::skin, 0.9), 1.2);
  drawEye(cr, 1.5, -1.2);
  drawEye(cr, 6.8, -1.2);
  // Impatience lifts both brows by 1.5 px; shouting and focus drop the inner ends of the brows and
  // raise the outer ones into a frown.
  double browLift = face == Face::impatient ? -1.5 : 0;
  double browTilt = face == Face::shout || face == Face::focused ? 1.4 : 0;
  limb(cr, -0.5, -4.8 + browLift - browTilt * 0.3, 3.5, -4.5 + browLift + browTilt * 0.6, 1.5,
       moustache);
  limb(cr, 5, -4.6 + browLift + browTilt * 0.6, 9, -5 + browLift - browTilt * 0.3, 1.5,
       moustache);
  if (face == Face::shout) {
    cairo_new_path(cr);
    ellipsePath(cr, 5.5, 7.5, 3.2, 2.8);
    paintFlat(cr, {0.45, 0.08, 0.06}, 1.2);
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 7.6);
    cairo_curve_to(cr, 4.5, 9, 7.5, 9, 9, 7.2);
    setColour(cr, style::outline);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0.5, 5.5);
  cairo_curve_to(cr, 2, 2.5, 6, 3, 7.5, 4);
  cairo_curve_to(cr, 9, 3, 12, 2.5, 13.5, 5);
  cairo_curve_to(cr, 12.5, 7.5, 10, 6.5, 7.5, 6);
  cairo_curve_to(cr, 5, 7, 2, 7.5, 0.5, 5.5);
  cairo_close_path(cr);
  paintLit(cr, moustache, light::figure, 1.1);
  cairo_new_path(cr);
  ellipsePath(cr, 9.5, 1.8, 3.2, 2.9);
  paintLit(cr, {0.97, 0.62, 0.50}, light::figure, 1.2);
}

void drawHardHat(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 0, -2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, -12, -3);
  cairo_line_to(cr, 14.5, -3.5);
  cairo_curve_to(cr, 15.5, -3.3, 15.5, -1.2, 14, -1.2);
  cairo_line_to(cr, -12, -1);
  cairo_curve_to(cr, -13.5, -1, -13.5, -3, -12, -3);
  cairo_close_path(cr);
  paintLit(cr, scaled(style::helmetYellow, 0.92), light::figure, 1.3);
  cairo_new_path(cr);
  cairo_move_to(cr, -10.5, -3);
  cairo_curve_to(cr, -10.5, -16, 11, -16, 11, -3.5);
  cairo_close_path(cr);
  paintLit(cr, style::helmetYellow, light::figure, 1.4);
  limb(cr, -0.5, -10.5, 1.5, -4, 1.2, scaled(style::helmetYellow, 0.85));
  cairo_restore(cr);
}

void drawHead(cairo_t* cr, const Skeleton& s, double tilt, Face face) {
  cairo_save(cr);
  // Head space is centred on the skeleton's head point, turned by lean plus tilt and scaled by
  // 1.22, so the face and hard-hat coordinates are all enlarged. The neck is drawn first so the
  // head covers its top.
  cairo_translate(cr, s.head.x, s.head.y);
  turnUpright(cr, s.lean + tilt);
  cairo_scale(cr, headScale, headScale);
  limb(cr, -1, 7, -1, 12, 7, style::skin);  // neck
  cairo_new_path(cr);
  cairo_move_to(cr, -9.5, -2);
  cairo_curve_to(cr, -10, 6, -6, 11, 1, 11);
  cairo_curve_to(cr, 7, 11, 10.5, 8, 10.5, 2);
  cairo_curve_to(cr, 10.5, -6, 6, -9, 0, -9);
  cairo_curve_to(cr, -6, -9, -9.5, -6, -9.5, -2);
  cairo_close_path(cr);
  paintLit(cr, style::skin, light::figure);
  drawFace(cr, face);
  drawHardHat(cr);
  cairo_restore(cr);
}

void drawSpeedLines(cairo_t* cr, Point from, double angle) {
  cairo_save(cr);
  setColour(cr, style::white, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    // Three short strokes, fanned out 90 degrees off the swing direction and 12 to 17 px from the
    // hand, trail the swatter.
    Point a = along(from, angle + pi / 2 + i * 0.35, 12 + i * 2);
    Point b = along(from, angle + pi / 2 + i * 0.35 + 0.25, 13 + i * 2);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawRecoilPuffs(cairo_t* cr, Point hands) {
  for (int i = 0; i < 3; ++i) {
    // The puffs sit at -0.9, 0 and 0.9 rad round pi, that is, around straight up from the hands,
    // and run 9 to 12 px out.
    double a = -0.9 + i * 0.9;
    Point p = along(hands, pi + a, 9);
    limb(cr, p.x, p.y, along(p, pi + a, 3).x, along(p, pi + a, 3).y, 1.2, style::white);
  }
}

void drawNearArm(cairo_t* cr, const Pose& pose, Point nearShoulder, Point farHand) {
  double forearm = pose.nearArm.shoulder + pose.nearArm.elbow;
  Point hand = armJoints(nearShoulder, pose.nearArm).end;
  // Tools are painted before the arm and the hand, so the fist covers the handle; the grips bar
  // joins both hands, and the hand is painted on top of it.
  if (pose.tool == Tool::swatter) {
    if (pose.speedLines) drawSpeedLines(cr, hand, forearm + pose.toolAngle);
    drawSwatter(cr, hand, forearm + pose.toolAngle);
  }
  if (pose.tool == Tool::plunger) drawPlunger(cr, hand, forearm + pose.toolAngle);
  drawArm(cr, nearShoulder, pose.nearArm, false);
  if (pose.watch) drawWatch(cr, hand, forearm);
  if (pose.tool == Tool::grips) {
    Point mid = {(hand.x + farHand.x) / 2, (hand.y + farHand.y) / 2};
    limb(cr, farHand.x, farHand.y, hand.x, hand.y, 3.2, grip);
    if (pose.recoil) drawRecoilPuffs(cr, mid);
  }
  drawHand(cr, hand, false);
}

cairo_surface_t* draw(const Pose& pose) {
  cairo_surface_t* surface = newCanvas(frameWidth, frameHeight);
  cairo_t* cr = cairo_create(surface);
  Skeleton s = skeletonFor(pose);
  // The shoulders sit 3 and 4 px down the torso from the neck and are pushed 5 px apart
  // horizontally, times cos lean: the far one towards the back, the near one forward.
  Point farShoulder = along(s.neck, pi - s.lean, -3);
  farShoulder.x -= 5 * std::cos(s.lean);
  Point nearShoulder = along(s.neck, pi - s.lean, -4);
  nearShoulder.x += 5 * std::cos(s.lean);

  Point farHand = drawArm(cr, farShoulder, pose.farArm, true);
  drawHand(cr, farHand, true);
  // When winding up, the near arm and its tool go behind the legs, torso and head; otherwise the
  // near arm is painted after everything but a flying plunger.
  if (pose.armBehind) drawNearArm(cr, pose, nearShoulder, farHand);
  drawLeg(cr, {s.hip.x - 3, s.hip.y}, pose.farLeg, true);
  drawLeg(cr, {s.hip.x + 3, s.hip.y}, pose.nearLeg, false);
  drawTorso(cr, s);
  drawHead(cr, s, pose.headTilt, pose.face);

  if (!pose.armBehind) drawNearArm(cr, pose, nearShoulder, farHand);
  if (pose.plungerFlying) drawPlunger(cr, {frameWidth - 22.0, s.neck.y - 2}, pi / 2 + 0.1);
  // Only the context is released here; the caller owns the returned surface.
  cairo_destroy(cr);
  return surface;
}

Pose restPose() {
  Pose p;
  p.nearLeg = {0.12, 0.05};
  p.farLeg = {-0.12, 0.0};
  p.nearArm = {0.25, 0.35};
  p.farArm = {-0.15, 0.3};
  return p;
}

}  // namespace

cairo_surface_t* standing(int frame) {
  Pose p = restPose();
  // Frame 1 is the plain rest pose; frame 3 is the foot tap, and any other frame is the first
  // watch-glance pose.
  if (frame == 1) return draw(p);
  // Waiting for the end of the shift: a look at the watch, tapping the foot.
  p.face = Face::impatient;
  p.nearArm = {0.75, 1.75};
  p.watch = true;
  p.headTilt = 0.22;
  if (frame == 3) {
    p.nearLeg = {0.55, 0.8};
    p.nearArm = {0.8, 1.65};
    p.headTilt = 0.28;
  }
  return draw(p);
}

cairo_surface_t* running(int frame) {
  // A ten-frame cycle: frame 1 is t = 0 and frame 6 is t = pi. Each arm swings against the leg on
  // its side, and each knee gets up to 0.75 extra bend only in its half of the cycle. At frame 1
  // the hips are level, the near knee bends 0.25 and the far knee 1.0.
  double t = (frame - 1) / 10.0 * 2 * pi;
  Pose p;
  p.lean = 0.2;
  p.nearLeg = {0.65 * std::sin(t), 0.25 + 0.75 * std::max(0.0, -std::cos(t))};
  p.farLeg = {-0.65 * std::sin(t), 0.25 + 0.75 * std::max(0.0, std::cos(t))};
  p.nearArm = {-0.75 * std::sin(t), 1.3};
  p.farArm = {0.75 * std::sin(t), 1.3};
  // The body rises by up to 1.5 px mid-stride, for example 1.43 px at frame 3, where sin t is
  // about 0.95.
  p.lift = 1.5 * std::fabs(std::sin(t));
  p.headTilt = -0.1;
  return draw(p);
}

cairo_surface_t* swatting(int frame) {
  struct Swing {
    double shoulder, elbow, tool, lean;
  };
  // Each row holds the near shoulder, the elbow, the swatter angle and the torso lean for one
  // frame. Frame 3's shoulder of 3.4 rad is past straight up, reaching behind the head, which is
  // why that frame sets armBehind.
  const Swing swings[7] = {{0.7, 1.3, 0.4, 0.02},  {2.6, 0.6, 1.0, -0.08}, {3.4, 0.9, 0.5, -0.15},
                           {2.9, -0.5, 1.5, -0.04}, {2.2, 0.1, 0.0, 0.08}, {1.3, 0.6, 0.2, 0.12},
                           {1.0, 0.1, -0.2, 0.12}};
  const Swing& s = swings[std::clamp(frame, 1, 7) - 1];
  Pose p = restPose();
  p.nearLeg = {0.35, 0.1};
  p.farLeg = {-0.3, 0.05};
  p.tool = Tool::swatter;
  p.nearArm = {s.shoulder, s.elbow};
  p.toolAngle = s.tool;
  p.lean = s.lean;
  p.farArm = {0.5 - s.lean, 1.0};
  // The strike is frames 5 and 6, which get speed lines, and the face shouts from frame 5 on.
  p.face = frame >= 5 ? Face::shout : Face::focused;
  p.speedLines = frame == 5 || frame == 6;
  p.armBehind = frame == 3;
  return draw(p);
}

cairo_surface_t* throwing(int frame) {
  Pose p = restPose();
  p.nearLeg = {0.35, 0.1};
  p.farLeg = {-0.3, 0.05};
  p.farArm = {0.9, 0.6};
  // Frame 1 winds up with the plunger behind the head and frame 2 swings it forward. Frame 3 lets
  // it go, so it is drawn flying and not in the hand. Any other frame is the follow-through.
  switch (frame) {
    case 1:
      p.nearArm = {3.5, 0.8};
      p.tool = Tool::plunger;
      p.toolAngle = -0.5;
      p.armBehind = true;
      p.lean = -0.12;
      p.face = Face::focused;
      break;
    case 2:
      p.nearArm = {2.25, 0.3};
      p.tool = Tool::plunger;
      p.toolAngle = 1.1;
      p.lean = 0.05;
      p.face = Face::focused;
      break;
    case 3:
      p.nearArm = {1.7, 0.0};
      p.lean = 0.2;
      p.face = Face::shout;
      p.plungerFlying = true;
      break;
    default:
      p.nearArm = {1.0, 0.2};
      p.lean = 0.15;
      p.face = Face::grin;
      break;
  }
  return draw(p);
}

cairo_surface_t* homeward() {
  Pose p;
  p.lean = 0.06;
  p.nearLeg = {0.4, 0.1};
  p.farLeg = {-0.35, 0.45};
  p.farArm = {0.35, 0.4};
  p.nearArm = {1.95, 0.95};
  p.headTilt = -0.05;
  return draw(p);
}

cairo_surface_t* firing(Aim aim, int frame) {
  Pose p = restPose();
  p.tool = Tool::grips;
  // Frame 2 is the recoil: with recoil = 1 the elbows bend more and the shoulders drop. Aimed
  // ahead, the near arm goes from (1.0, 0.9) to (0.85, 1.25).
  p.recoil = frame == 2;
  p.face = frame == 2 ? Face::shout : Face::focused;
  double recoil = frame == 2 ? 1 : 0;
  p.nearLeg = {0.3, 0.15};
  p.farLeg = {-0.25, 0.1};
  if (aim == Aim::ahead) {
    p.nearArm = {1.0 - 0.15 * recoil, 0.9 + 0.35 * recoil};
    p.farArm = {1.15 - 0.15 * recoil, 0.8 + 0.35 * recoil};
    p.lean = -0.05 - 0.08 * recoil;
    p.headTilt = -0.25;
  } else {
    p.nearArm = {1.55 - 0.15 * recoil, 0.35 + 0.4 * recoil};
    p.farArm = {1.7 - 0.15 * recoil, 0.3 + 0.4 * recoil};
    p.lean = 0.15 - 0.12 * recoil;
    p.shiftX = -2 * recoil;
  }
  if (aim != Aim::left) return draw(p);
  // Aimed left he turns round: the same figure drawn facing the other way.
  cairo_surface_t* facingRight = draw(p);
  cairo_surface_t* surface = newCanvas(frameWidth, frameHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, frameWidth, 0);
  cairo_scale(cr, -1, 1);
  cairo_set_source_surface(cr, facingRight, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(facingRight);
  return surface;
}

}  // namespace hero
