#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

#include "assets/scene.h"
#include "shell/game.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"

namespace {

// Where the tests put a visitor on the scaffold: the camera at the left end, so screen and
// scene columns of layers 2 to 5 agree.
const int standX = 200, standY = 150;

class Hits : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    startNewGame(levelHard);
    viewScroll = 0;
  }
  static int indexOf(const BOB* actor) {
    for (int i = 0; i < drawList->Count(); i++) {
      if (drawList->Get(i) == actor) return i;
    }
    return -1;
  }
};

enum Impact { secondSound, fourthSound, lowHitSound, noImpact };

struct PlungerCase {
  const char* name;
  BOB** templateActor;
  int row;  // clicked row, counted from the visitor's top
  bool counts;
  int points;
  Impact impact;
};
void PrintTo(const PlungerCase& c, std::ostream* os) { *os << c.name; }


class PlungerRows : public Hits, public ::testing::WithParamInterface<PlungerCase> {};

// The plunger only counts on the upper part of a visitor; lower down it bounces off the police
// and leaves the official untouched, and in both cases the action goes on to the actors behind.
TEST_P(PlungerRows, CountsOnTheUpperPartOnly) {
  const PlungerCase& c = GetParam();
  weapon = weaponPlunger;
  BOB* visitor = placeActor(*c.templateActor, 5, 1, standX, standY);
  const int clickX = standX + visitorWidth / 2;

  clickAndHit(clickX, standY + c.row);

  EXPECT_EQ(c.points, score);
  EXPECT_EQ(c.counts ? 0 : 1, visitor->alive);
  EXPECT_EQ(c.counts ? -1 : clickX, shotX);
  Mix_Chunk* impacts[] = {visitor->sounds[1], visitor->sounds[3], TRFFR011, nullptr};
  EXPECT_EQ(impacts[c.impact], playingOn(channelImpact));
  if (c.counts) {
    // He falls along his alternative path from where he stood, and a comment follows.
    EXPECT_EQ(visitor->altPathLength, visitor->pathLength);
    EXPECT_EQ(0, visitor->pathIndex);
    EXPECT_EQ(standX, visitor->path[0].x);
    EXPECT_NE(nullptr, playingOn(channelVoice));
  } else {
    EXPECT_EQ(nullptr, playingOn(channelVoice));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Visitors, PlungerRows,
    ::testing::Values(PlungerCase{"PolicemanAHead", &gsg9alaufActor, 19, true, 150, secondSound},
                      PlungerCase{"PolicemanABody", &gsg9alaufActor, 20, false, 0, fourthSound},
                      PlungerCase{"PolicemanBHead", &gsg9blaufActor, 27, true, 175, secondSound},
                      PlungerCase{"PolicemanBBody", &gsg9blaufActor, 28, false, 0, fourthSound},
                      PlungerCase{"OfficialHigh", &beamterlaufActor, 50, true, 100, secondSound},
                      PlungerCase{"OfficialLow", &beamterlaufActor, 51, true, 250, lowHitSound},
                      PlungerCase{"OfficialLegs", &beamterlaufActor, 72, false, 0, noImpact}),
    [](const ::testing::TestParamInfo<PlungerCase>& info) { return info.param.name; });

TEST_F(Hits, PlungerBouncingOffABodyStillHitsTheHeadBehindIt) {
  weapon = weaponPlunger;
  BOB* first = placeActor(gsg9alaufActor, 5, 1, standX, standY);
  BOB* second = placeActor(gsg9alaufActor, 5, 1, standX, standY);
  BOB* front = indexOf(first) > indexOf(second) ? first : second;
  BOB* behind = front == first ? second : first;
  // The click lies on the body of the one in front and on the head of the one behind.
  behind->SetPosition(standX, standY + 10);
  int clickY = front->y + 21;

  clickAndHit(standX + 5, clickY);

  EXPECT_EQ(1, front->alive);
  EXPECT_EQ(0, behind->alive);
  EXPECT_EQ(behind->points, score);
}

struct OverlapCase {
  const char* name;
  int frontShotPasses;
  bool behindHit;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }


class Overlapping : public Hits, public ::testing::WithParamInterface<OverlapCase> {};

// Of two visitors under the click the one in front is hit; the one behind only when the shot
// passes through the first.
TEST_P(Overlapping, TheFrontOneTakesTheShot) {
  weapon = weaponPlunger;
  BOB* first = placeActor(gsg9alaufActor, 5, 1, standX, standY);
  BOB* second = placeActor(gsg9alaufActor, 5, 1, standX, standY);
  BOB* front = indexOf(first) > indexOf(second) ? first : second;
  BOB* behind = front == first ? second : first;
  front->shotPasses = GetParam().frontShotPasses;

  clickAndHit(standX + 10, standY + 5);

  EXPECT_EQ(0, front->alive);
  EXPECT_EQ(GetParam().behindHit ? 0 : 1, behind->alive);
  EXPECT_EQ(front->points + (GetParam().behindHit ? behind->points : 0), score);
}

INSTANTIATE_TEST_SUITE_P(ShotPasses, Overlapping,
                         ::testing::Values(OverlapCase{"UsedUp", 0, false},
                                           OverlapCase{"PassesThrough", 1, true}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

struct SceneryCase {
  const char* name;
  int weapon;
  std::function<BOB*()> placeTarget;
  int clickX, clickY;
  bool hit;
};
void PrintTo(const SceneryCase& c, std::ostream* os) { *os << c.name; }


class SceneryInFront : public Hits, public ::testing::WithParamInterface<SceneryCase> {};

// The wall on layer 4 stops the gun on its way to the building and the balloon; the swatter
// strikes at arm's length and no wall is in its way.
TEST_P(SceneryInFront, BlocksThePlungerAndTheGunButNeverTheSwatter) {
  const SceneryCase& c = GetParam();
  weapon = c.weapon;
  pressure = 3;
  BOB* target = c.placeTarget();
  int columnOnWall = c.clickX + layerOffset(4);
  ASSERT_EQ(!c.hit || c.weapon == weaponSwatter,
            columnOnWall >= wallLeft && columnOnWall < wallRight && c.clickY >= wallTop);

  clickAndHit(c.clickX, c.clickY);

  bool wasHit = target->alive == 0 || (target->kind == kindBalloon && target->counter == 1);
  EXPECT_EQ(c.hit, wasHit);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, SceneryInFront,
    ::testing::Values(
        SceneryCase{"GunOnClimberThroughTheOpening", weaponGun,
                    [] { return placeActor(gsg9alaufActor, 2, 1, 200, 250); }, 220, 300, true},
        SceneryCase{"GunOnClimberBehindTheWall", weaponGun,
                    [] { return placeActor(gsg9alaufActor, 2, 1, 480, 250); }, 500, 300, false},
        SceneryCase{"GunOnBalloonThroughTheOpening", weaponGun,
                    [] { return placeActor(ballonActor, 2, 0, 150, 110); }, 200, 300, true},
        SceneryCase{"GunOnBalloonBehindTheWall", weaponGun,
                    [] { return placeActor(ballonActor, 2, 0, 450, 110); }, 500, 300, false},
        SceneryCase{"SwatterOnRoosterBehindTheWall", weaponSwatter,
                    [] { return placeActor(hahnActor, 4, 0, 500, 268); }, 510, 300, true}),
    [](const ::testing::TestParamInfo<SceneryCase>& info) { return info.param.name; });

struct VoiceCase {
  const char* name;
  int weapon;
  Mix_Chunk* const* bank;
  int first, count;  // the lines this kind of hit draws from
};
void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }


class VoiceLines : public Hits, public ::testing::WithParamInterface<VoiceCase> {};

// Hit after hit with one weapon: every line of the weapon's share of its bank is heard, and
// never the same line twice in a row.
TEST_P(VoiceLines, NeverRepeatWithTheSameWeapon) {
  const VoiceCase& c = GetParam();
  weapon = c.weapon;
  std::set<int> heard;
  int previous = -1;
  for (int round = 0; round < 200; round++) {
    pressure = 3;
    int before = score;
    if (c.weapon == weaponPlunger) {
      placeActor(gsg9alaufActor, 5, 1, standX, standY);
      clickAndHit(standX + 10, standY + 5);
    } else if (c.weapon == weaponGun) {
      placeActor(gsg9alaufActor, 2, 1, standX, 200);
      clickAndHit(standX + 10, 250);
    } else {
      // The official a little to the right of the hero, the swing to the right.
      placeActor(beamterlaufActor, 5, 1, zboeseActor->x + 60, standY);
      clickAndHit(zboeseActor->x + 30, standY + 5);
    }
    ASSERT_GT(score, before) << "round " << round;
    ASSERT_NE(previous, lastVoice) << "round " << round;
    ASSERT_GE(lastVoice, c.first);
    ASSERT_LT(lastVoice, c.first + c.count);
    ASSERT_EQ(c.bank[lastVoice], playingOn(channelVoice));
    heard.insert(lastVoice);
    previous = lastVoice;
  }
  EXPECT_EQ(static_cast<size_t>(c.count), heard.size());
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, VoiceLines,
    ::testing::Values(VoiceCase{"Plunger", weaponPlunger, puempelHitVoices, 1, 16},
                      VoiceCase{"Gun", weaponGun, mgHitVoices, 0, 8},
                      VoiceCase{"SwatterOnOfficial", weaponSwatter, klatscheHitVoices, 0, 14}),
    [](const ::testing::TestParamInfo<VoiceCase>& info) { return info.param.name; });

}  // namespace
