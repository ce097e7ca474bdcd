// The two policemen: A in green with a peaked cap, B in riot blue under a big visored helmet.
#include <string>

#include "artgen/cast/walkers/frames.h"
#include "artgen/cast/walkers/series.h"

namespace {

// The frame of a hit policeman A starts three rows higher than his walk frame.
const double policeAHitGround = 85;
const double policeWalkGround = 82;

// The blow makes the knees buckle: the figure sinks below the walkway's edge, where the
// front wall hides the legs anyway, which leaves room above the head for the plunger.
const double buckle = -7;

Pose hitBase(Face face) {
  Pose p;
  p.face = face;
  p.plunger = Plunger::head;
  p.hipRise = buckle;
  return p;
}

// Policeman A after a plunger on the cap: 2.2 s of staggering and tugging, then the drop.
Pose policeAHit(int frame) {
  Pose p;
  switch (frame) {
    case 1:  // the blow: head snaps back, arms fly out
      p = hitBase(Face::shocked);
      p.lean = -8, p.headTilt = -12, p.hipX = -2;
      p.nearArm = {75, 40}, p.farArm = {110, 30};
      p.nearLeg = {12, 10}, p.farLeg = {-14, 8};
      break;
    case 2:  // reeling backwards on one leg
      p = hitBase(Face::dizzy);
      p.lean = -10, p.hipX = -2, p.plungerAngle = 10;
      p.nearArm = {120, 50}, p.farArm = {50, 40};
      p.nearLeg = {35, 55}, p.farLeg = {-8, 6};
      break;
    case 3:  // both hands on the handle
      p = hitBase(Face::grim);
      p.lean = -2, p.headTilt = 8, p.plungerAngle = -6;
      p.nearArm = {130, 55}, p.farArm = {138, 50};
      p.nearLeg = {16, 6}, p.farLeg = {-14, 6};
      break;
    case 4:  // tugging with all his might
      p = hitBase(Face::squeezed);
      p.lean = -10, p.headTilt = 16, p.plungerAngle = -10;
      p.nearArm = {125, 60}, p.farArm = {132, 55};
      p.nearLeg = {24, 8}, p.farLeg = {-18, 20};
      break;
    case 5:  // dizzy, wobbling forward
      p = hitBase(Face::dizzy);
      p.tilt = 6, p.hipX = 4, p.plungerAngle = 12;
      p.nearArm = {55, 30}, p.farArm = {80, 20};
      p.nearLeg = {10, 20}, p.farLeg = {-10, 20};
      break;
    case 6:  // and back
      p = hitBase(Face::dizzy);
      p.tilt = -6, p.hipX = -1, p.plungerAngle = -10;
      p.nearArm = {55, 25}, p.farArm = {95, 25};
      p.nearLeg = {12, 6}, p.farLeg = {-12, 30};
      break;
    case 7:  // one more pull, it will not come off
      p = hitBase(Face::squeezed);
      p.lean = -8, p.headTilt = 18, p.plungerAngle = -14;
      p.nearArm = {125, 65}, p.farArm = {130, 60};
      p.nearLeg = {22, 25}, p.farLeg = {-20, 25};
      break;
    default:  // 8: teetering on the edge of the walkway
      p = hitBase(Face::shocked);
      p.tilt = 5, p.hipX = 0, p.plungerAngle = 22;
      p.nearArm = {150, 40}, p.farArm = {20, 30};
      p.nearLeg = {6, 4}, p.farLeg = {-16, 40};
      break;
  }
  return p;
}

// Policeman B: a short, heavy reaction, then the fall.
Pose policeBHit(int frame) {
  Pose p;
  switch (frame) {
    case 1:
      p = hitBase(Face::shocked);
      p.lean = -8, p.headTilt = -10, p.hipX = -3;
      p.nearArm = {75, 40}, p.farArm = {110, 30};
      p.nearLeg = {14, 10}, p.farLeg = {-14, 8};
      break;
    case 2:
      p = hitBase(Face::dizzy);
      p.lean = -4, p.headTilt = 8, p.plungerAngle = -10;
      p.nearArm = {125, 60}, p.farArm = {132, 55};
      p.nearLeg = {18, 15}, p.farLeg = {-14, 12};
      break;
    case 3:
      p = hitBase(Face::dizzy);
      p.tilt = 6, p.hipX = 3, p.plungerAngle = 14;
      p.nearArm = {55, 25}, p.farArm = {80, 20};
      p.nearLeg = {8, 22}, p.farLeg = {-10, 14};
      break;
    default:
      p = hitBase(Face::shocked);
      p.tilt = 5, p.hipX = 0, p.plungerAngle = 22;
      p.nearArm = {150, 40}, p.farArm = {25, 35};
      p.nearLeg = {6, 4}, p.farLeg = {-16, 40};
      break;
  }
  return p;
}

cairo_surface_t* policeAHitFrame(int frame) {
  Pose pose = frame <= 8 ? policeAHit(frame) : fallPose(frame - 9, Face::shocked, Plunger::head);
  return sideFrame(Who::policeA, pose, hitFrameHeight, policeAHitGround);
}

cairo_surface_t* policeBHitFrame(int frame) {
  Pose pose = frame <= 4 ? policeBHit(frame) : fallPose(frame - 5, Face::shocked, Plunger::head);
  return sideFrame(Who::policeB, pose, hitFrameHeight, policeWalkGround);
}

void registerPoliceman(ArtBook& book, Who who, const std::string& prefix) {
  book.pictureSeries(prefix + "lauf", 1, walkCycleLength, [who](int frame) {
    return sideFrame(who, walkPose(who, frame - 1), walkFrameHeight, policeWalkGround);
  });
  book.pictureSeries(prefix + "minilauf", 1, walkCycleLength,
                 [who](int frame) { return miniFrame(who, frame - 1); });
  book.pictureSeries(prefix + "leiter", 2, 6, [who](int frame) { return climbFrame(who, frame - 2); });
}

}  // namespace

void registerPoliceArt(ArtBook& book) {
  registerPoliceman(book, Who::policeA, "gsg9a");
  book.pictureSeries("gsg9atreffer", 1, 10, policeAHitFrame);
  registerPoliceman(book, Who::policeB, "gsg9b");
  book.pictureSeries("gsg9btreffer", 1, 8, policeBHitFrame);
}
