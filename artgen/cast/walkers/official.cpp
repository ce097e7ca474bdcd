// The official: grey-brown suit, red tie, briefcase, round glasses and a hopeful comb-over.
#include "artgen/cast/walkers/frames.h"
#include "artgen/cast/walkers/series.h"

namespace {

// His frames start a row higher than the policemen's, so his feet are one row lower.
const double officialGround = 83;
const int officialHitHeight = hitFrameHeight;

Pose standing() {
  Pose p;
  p.lean = -4;       // chest out
  p.headTilt = -3;   // nose up
  p.nearArm = {2, 4};
  p.farArm = {-4, 12};
  p.nearLeg = {4, 2};
  p.farLeg = {-4, 2};
  return p;
}

// Hit, he lets go of the briefcase and sinks a little; the wall hides his sunken legs.
Pose hitPose(Face face, Plunger plunger) {
  Pose p;
  p.face = face;
  p.plunger = plunger;
  p.emptyHanded = true;
  p.hipRise = -4;
  return p;
}

// The fly swatter flattens him; then he topples off the scaffold, seeing stars.
Pose swatted(int frame) {
  if (frame > 2) return fallPose(frame - 3, Face::dizzy, Plunger::none);
  Pose p = hitPose(Face::dizzy, Plunger::none);
  p.hipRise = 0;
  p.squashX = 1.2, p.squashY = 0.72;
  p.nearArm = {25, 40}, p.farArm = {-40, 30};
  p.nearLeg = {24, 40}, p.farLeg = {-20, 30};
  return p;
}

// A plunger below the belt: he leaps, eyes popping, and keeps twitching all the way down.
Pose plungedLow(int frame) {
  Pose p = hitPose(Face::popEyed, Plunger::low);
  p.headTilt = -10;
  p.hipX = 3;
  switch (frame) {
    case 2:
      p.hipRise = 3;
      p.lean = 6;
      p.nearArm = {120, 60}, p.farArm = {140, 50};
      p.nearLeg = {30, 60}, p.farLeg = {22, 70};
      break;
    case 3:
      p.hipRise = 2, p.tilt = 8, p.plungerAngle = 12;
      p.nearArm = {160, 20}, p.farArm = {100, 40};
      p.nearLeg = {40, 80}, p.farLeg = {-10, 20};
      break;
    case 4:
      p.hipRise = 3, p.tilt = -6, p.plungerAngle = -10;
      p.face = Face::squeezed;
      p.nearArm = {60, 70}, p.farArm = {70, 80};
      p.nearLeg = {45, 95}, p.farLeg = {40, 100};
      break;
    case 5:
      p.hipRise = 2, p.tilt = 6, p.plungerAngle = 14;
      p.nearArm = {125, 10}, p.farArm = {165, 20};
      p.nearLeg = {-15, 25}, p.farLeg = {35, 80};
      break;
    default:
      p.hipRise = 3, p.tilt = -8, p.plungerAngle = -14;
      p.nearArm = {170, 10}, p.farArm = {120, 40};
      p.nearLeg = {28, 40}, p.farLeg = {-8, 20};
      break;
  }
  return p;
}

// A plunger in the face: blind staggering and a tug at the handle, then off the edge.
Pose plungedFace(int frame) {
  if (frame > 5) return fallPose(frame - 6, Face::shocked, Plunger::face);
  Pose p = hitPose(Face::shocked, Plunger::face);
  switch (frame) {
    case 2:
      p.lean = -10, p.headTilt = -10, p.hipX = -4;
      p.nearArm = {80, 30}, p.farArm = {110, 20};
      p.nearLeg = {14, 8}, p.farLeg = {-16, 6};
      break;
    case 3:
      p.lean = -6, p.headTilt = -6, p.hipX = -2, p.plungerAngle = 8;
      p.nearArm = {100, 50}, p.farArm = {140, 40};
      p.nearLeg = {30, 50}, p.farLeg = {-8, 6};
      break;
    case 4:
      p.lean = -10, p.headTilt = -4, p.hipX = -3, p.plungerAngle = -8;
      p.nearArm = {95, 55}, p.farArm = {100, 55};
      p.nearLeg = {20, 6}, p.farLeg = {-18, 25};
      break;
    default:
      p.lean = -8, p.tilt = -5, p.hipX = -2, p.plungerAngle = 6;
      p.nearArm = {140, 30}, p.farArm = {45, 40};
      p.nearLeg = {35, 30}, p.farLeg = {-6, 6};
      break;
  }
  return p;
}

cairo_surface_t* officialFrame(const Pose& pose) {
  return sideFrame(Who::official, pose, officialHitHeight, officialGround);
}

}  // namespace

void registerOfficialArt(ArtBook& book) {
  const Who who = Who::official;
  book.pictureSeries("beamterlauf", 1, walkCycleLength, [who](int frame) {
    return sideFrame(who, walkPose(who, frame - 1), walkFrameHeight, officialGround);
  });
  book.pictureSeries("bklatschehit", 1, 6, [](int frame) {
    return officialFrame(frame == 1 ? standing() : swatted(frame));
  });
  book.pictureSeries("beamterminilauf", 1, walkCycleLength,
                 [who](int frame) { return miniFrame(who, frame - 1); });
  book.pictureSeries("bleitera", 2, 6, [who](int frame) { return climbFrame(who, frame - 2); });
  book.pictureSeries("bpuempelhit", 2, 5, [](int frame) { return officialFrame(plungedLow(frame)); });
  book.pictureSeries("bpfhit", 2, 10, [](int frame) { return officialFrame(plungedFace(frame)); });
}
