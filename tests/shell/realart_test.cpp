// The generated art against the hit rules: every click point is read from the real frames and
// layer pictures, so a head drawn too low, a basket hidden behind the houses or a swing that
// never reaches the official shows up here, not in play.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "assets/scene.h"
#include "shell/game.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "support/scratchfolder.h"
#include "support/testarchive.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"

namespace {

const std::string generatedArchiveFolder = std::string(FEIERABENDJOB_BUILD_DIR) + "/";

const int scaffoldLayer = 5, buildingLayer = 2;
const int machineStandX = 1505;     // the middle of the machine stand
const int gunZoneBottom = 330;      // the gun fires only above this screen row
const int balloonBasketFrom = 160;  // rows of the balloon below this are its basket
const int officialLowFirst = 51, officialLowLast = 71;
const int clickBelowTop = 2;        // rows below the top of a head that the player aims at

struct Spot {
  int x, y;  // screen position
};

// Whether the picture shows something there, not the colour key's magenta.
bool shows(SDL_Surface* picture, int column, int row) {
  if (!picture || column < 0 || row < 0 || column >= picture->w || row >= picture->h) return false;
  SDL_LockSurface(picture);
  const Uint8* at = static_cast<const Uint8*>(picture->pixels) + row * picture->pitch +
                    column * picture->format->BytesPerPixel;
  Uint32 pixel = 0;
  switch (picture->format->BytesPerPixel) {
    case 1: pixel = *at; break;
    case 2: pixel = *reinterpret_cast<const Uint16*>(at); break;
    case 4: pixel = *reinterpret_cast<const Uint32*>(at); break;
    default: ADD_FAILURE() << "unexpected picture depth"; break;
  }
  SDL_UnlockSurface(picture);
  Uint8 r, g, b;
  SDL_GetRGB(pixel, picture->format, &r, &g, &b);
  return !(r == 252 && g == 0 && b == 252);
}

// The first row from the top at which the column of the picture shows something, at or below
// fromRow; -1 when there is none.
int firstShowingRow(SDL_Surface* picture, int column, int fromRow) {
  for (int row = fromRow; row < picture->h; row++) {
    if (shows(picture, column, row)) return row;
  }
  return -1;
}

// Where a layer picture from layer firstLayer up covers the screen point, as the layers are drawn.
bool coveredByLayers(int firstLayer, const Spot& at) {
  for (int k = firstLayer; k < layerCount; k++) {
    Layer* layer = layerAt(k);
    if (!layer || !layer->picture || at.y < layer->y || at.y >= layer->y + layer->height) continue;
    int column = (at.x + layerOffset(k)) % layer->width;
    if (shows(layer->picture, column, at.y - layer->y)) return true;
  }
  return false;
}

Spot screenSpotOf(BOB* actor, int column, int row) {
  return {actor->x + column - layerOffset(actor->layer), actor->y + row};
}

bool onScreen(const Spot& at, int bottom) {
  return at.x >= 0 && at.x < screenWidth && at.y >= 0 && at.y < bottom;
}

// Screen points in the rows [fromRow, toRow) of the actor's frame where the frame shows and
// the layers from firstLayerInFront up do (or do not) cover it, above the screen row bottom.
std::vector<Spot> spotsOf(BOB* actor, int fromRow, int toRow, int firstLayerInFront, bool covered,
                          int bottom) {
  std::vector<Spot> found;
  SDL_Surface* frame = actor->CurrentFrameSurface();
  if (!frame) return found;
  for (int row = fromRow; row < toRow && row < frame->h; row++) {
    for (int column = 0; column < frame->w; column++) {
      Spot at = screenSpotOf(actor, column, row);
      if (shows(frame, column, row) && onScreen(at, bottom) &&
          coveredByLayers(firstLayerInFront, at) == covered)
        found.push_back(at);
    }
  }
  return found;
}

Spot middleOf(const std::vector<Spot>& spots) { return spots[spots.size() / 2]; }
// Spots come row by row from the top: the first is the highest, the last the lowest.
Spot highestOf(const std::vector<Spot>& spots) { return spots.front(); }
Spot lowestOf(const std::vector<Spot>& spots) { return spots.back(); }

Mix_Chunk* playingOnImpact() { return playingOn(channelImpact); }

class RealArt : public GameHarness {
 protected:
  static void SetUpTestSuite() {
    folder = newTestFolder();
    archiveLoaded = fileExists(generatedArchiveFolder + "zandor.dat");
    if (archiveLoaded) setUpSceneFrom(generatedArchiveFolder);
  }
  void SetUp() override {
    GameHarness::SetUp();
    if (!archiveLoaded) GTEST_SKIP() << "no generated archive in this build";
    newGameWithHeroAt(machineStandX);
  }

  // A fresh game with the hero standing at x and the camera following him.
  static void newGameWithHeroAt(int heroX) {
    startNewGame(levelHard);
    zboeseActor->SetPosition(heroX, zboeseActor->y);
    handleHeldKeys(fakeClock());
  }

  // A copy of the template as it stands at point index of its path.
  static BOB* onPathPoint(BOB* templateActor, int index) {
    BOB* actor = new BOB(*templateActor);
    actor->StartPath();
    const PathPoint& point = actor->path[index];
    actor->pathIndex = index;
    actor->pathPointStart = static_cast<int>(fakeClock());
    actor->SelectAnimation(point.animation);
    actor->SetFrameDelay(point.frameDelay);
    actor->SetLayer(point.layer);
    actor->inFront = point.inFront;
    actor->SetPosition(point.x, point.y);
    drawList->Add(actor);
    return actor;
  }

  static bool archiveLoaded;
};

bool RealArt::archiveLoaded = false;

struct Walker {
  const char* name;
  BOB** templateActor;
  int countedRows;  // rows from his top on which the plunger counts
  int points;
};
void PrintTo(const Walker& w, std::ostream* os) { *os << w.name; }

const Walker walkers[] = {{"PolicemanA", &gsg9alaufActor, 20, 150},
                          {"PolicemanB", &gsg9blaufActor, 28, 175},
                          {"Official", &beamterlaufActor, 72, 100}};
const Walker policemen[] = {walkers[0], walkers[1]};

std::string walkerName(const ::testing::TestParamInfo<Walker>& info) { return info.param.name; }

class RealHeads : public RealArt, public ::testing::WithParamInterface<Walker> {
 protected:
  // Calls check with a fresh copy of the walker for every frame it shows on the walkway, in a
  // fresh game with the hero a little to its left.
  void eachWalkwayFrame(const std::function<void(BOB*)>& check) {
    BOB* walker = *GetParam().templateActor;
    for (int i = 0; i < walker->pathLength; i++) {
      const PathPoint& point = walker->path[i];
      if (point.layer != scaffoldLayer || !point.inFront) continue;
      Animation* animation = walker->GetAnimation(point.animation);
      ASSERT_NE(nullptr, animation) << "point " << i;
      for (int f = 0; f < animation->frameCount; f++) {
        SCOPED_TRACE(std::string(GetParam().name) + " at path point " + std::to_string(i) +
                     ", animation " + std::to_string(point.animation) + ", frame " + std::to_string(f));
        newGameWithHeroAt(point.x - heroLead);
        haltAllChannels();
        weapon = weaponPlunger;
        BOB* copy = onPathPoint(walker, i);
        copy->currentFrame = f;
        check(copy);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
  static const int heroLead = 150;
};

// The plunger aimed just below the top of the head, in the middle column of the frame, counts
// on every frame a walker shows on the walkway: points, the impact, and the fall.
TEST_P(RealHeads, PlungerOnTheHeadCounts) {
  const Walker& w = GetParam();
  eachWalkwayFrame([&](BOB* copy) {
    SDL_Surface* frame = copy->CurrentFrameSurface();
    ASSERT_NE(nullptr, frame);
    int column = frame->w / 2;
    int top = firstShowingRow(frame, column, 0);
    ASSERT_GE(top, 0) << "nothing drawn in the middle column";
    int row = top + clickBelowTop;
    ASSERT_LT(row, w.countedRows) << "the head begins at row " << top << ", below the counted rows";
    ASSERT_TRUE(shows(frame, column, row));
    Spot at = screenSpotOf(copy, column, row);
    ASSERT_TRUE(onScreen(at, screenHeight));
    int standingY = copy->y;

    clickAndHit(at.x, at.y);

    EXPECT_EQ(w.points, score);
    EXPECT_EQ(0, copy->alive);
    EXPECT_EQ(copy->sounds[1], playingOnImpact());
    EXPECT_NE(nullptr, playingOn(channelVoice));
    EXPECT_EQ(copy->altPathLength, copy->pathLength);
    EXPECT_EQ(0, copy->pathIndex);
    EXPECT_EQ(copy->path[0].animation, copy->currentAnimation);
    // The stagger, then down from the walkway.
    advanceFakeClock(copy->path[0].duration + 1);
    copy->Move();
    EXPECT_EQ(copy->altPath[1].layer, copy->layer);
    advanceFakeClock(copy->path[1].duration / 2);
    copy->Move();
    EXPECT_GT(copy->y, standingY);
  });
}

INSTANTIATE_TEST_SUITE_P(RealArt, RealHeads, ::testing::ValuesIn(walkers), walkerName);

class RealBodies : public RealHeads {};

// Well below the head the plunger bounces off a policeman: his fourth sound, nothing else.
TEST_P(RealBodies, PlungerOnAPolicemansBodyBounces) {
  const Walker& w = GetParam();
  const int wellBelow = 20;
  eachWalkwayFrame([&](BOB* copy) {
    SDL_Surface* frame = copy->CurrentFrameSurface();
    ASSERT_NE(nullptr, frame);
    int column = frame->w / 2;
    int row = firstShowingRow(frame, column, w.countedRows + wellBelow);
    ASSERT_GE(row, 0) << "no body below row " << w.countedRows + wellBelow;
    Spot at = screenSpotOf(copy, column, row);

    clickAndHit(at.x, at.y);

    EXPECT_EQ(0, score);
    EXPECT_EQ(1, copy->alive);
    ASSERT_NE(nullptr, copy->sounds[3]);
    EXPECT_EQ(copy->sounds[3], playingOnImpact());
    EXPECT_EQ(nullptr, playingOn(channelVoice));
  });
}

INSTANTIATE_TEST_SUITE_P(RealArt, RealBodies, ::testing::ValuesIn(policemen), walkerName);

class RealLowZone : public RealHeads {};

// The official shows something in the middle of his low zone on every walkway frame, and the
// plunger there scores the low hit.
TEST_P(RealLowZone, PlungerLowOnTheOfficialScoresTheLowHit) {
  eachWalkwayFrame([&](BOB* copy) {
    SDL_Surface* frame = copy->CurrentFrameSurface();
    ASSERT_NE(nullptr, frame);
    int column = frame->w / 2;
    int row = firstShowingRow(frame, column, officialLowFirst);
    ASSERT_GE(row, 0);
    ASSERT_LE(row, officialLowLast) << "nothing drawn in the low zone's middle column";
    Spot at = screenSpotOf(copy, column, row);

    clickAndHit(at.x, at.y);

    EXPECT_EQ(250, score);
    EXPECT_EQ(0, copy->alive);
    ASSERT_NE(nullptr, TRFFR011);
    EXPECT_EQ(TRFFR011, playingOnImpact());
  });
}

INSTANTIATE_TEST_SUITE_P(RealArt, RealLowZone, ::testing::Values(walkers[2]), walkerName);

// The gun from the machine stand on a walker climbing inside the building. The poster on the
// building's layer stands ahead of every climber in the draw list, so the hit pass scans the
// courtyard picture of that layer before it reaches a climber; the courtyard is open behind the
// building, so only what the player sees in front of a climber may shield him.
class RealClimbers : public RealArt, public ::testing::WithParamInterface<Walker> {};

// Wherever the player sees him above the wall, one shot switches him off for 200 points.
TEST_P(RealClimbers, GunOnAnUnshieldedClimberCounts) {
  BOB* walker = *GetParam().templateActor;
  int shots = 0;
  for (int i = 0; i < walker->pathLength; i++) {
    if (walker->path[i].layer != buildingLayer) continue;
    SCOPED_TRACE(std::string("climbing point ") + std::to_string(i));
    newGameWithHeroAt(machineStandX);
    haltAllChannels();
    ASSERT_EQ(weaponGun, weapon);
    pressure = 3;
    BOB* copy = onPathPoint(walker, i);
    std::vector<Spot> visible = spotsOf(copy, 0, copy->height, buildingLayer + 1, false, gunZoneBottom);
    if (visible.empty()) continue;  // behind the wall or off the screen
    Spot at = middleOf(visible);

    clickAndHit(at.x, at.y);
    shots++;

    EXPECT_EQ(200, score);
    EXPECT_EQ(0, copy->alive);
    EXPECT_EQ(-1, copy->currentAnimation);
    EXPECT_EQ(copy->sounds[1], playingOnImpact());
  }
  EXPECT_GT(shots, 0) << "the climber never shows in the gun's reach";
}

INSTANTIATE_TEST_SUITE_P(RealArt, RealClimbers, ::testing::ValuesIn(walkers), walkerName);

// The balloon along its own path, from the machine stand: stepped until the wanted rows of its
// frame show (or hide) somewhere on the screen above the gun's limit.
class RealArtBalloon : public RealArt {
 protected:
  void SetUp() override {
    RealArt::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(weaponGun, weapon);
    pressure = 3;
    balloon = new BOB(*ballonActor);
    balloon->StartPath();
    drawList->Add(balloon);
  }
  // Steps the balloon until rows [fromRow, toRow) show and are (not) covered somewhere; their
  // spots, or none.
  std::vector<Spot> flyUntil(int fromRow, int toRow, bool covered) {
    const int stepMs = 100;
    int wholePath = 0;
    for (int i = 0; i < balloon->pathLength; i++) wholePath += balloon->path[i].duration;
    for (int t = 0; t < wholePath; t += stepMs) {
      advanceFakeClock(stepMs);
      balloon->Move();
      std::vector<Spot> spots = spotsOf(balloon, fromRow, toRow, buildingLayer, covered, gunZoneBottom);
      if (!spots.empty()) return spots;
    }
    ADD_FAILURE() << "rows " << fromRow << " to " << toRow - 1 << " of the balloon never "
                  << (covered ? "hide behind" : "show in front of") << " the scenery in the gun's reach";
    return {};
  }
  BOB* balloon = nullptr;
};

TEST_F(RealArtBalloon, ThreeGunHitsInTheBasketBurstIt) {
  ASSERT_FALSE(flyUntil(balloonBasketFrom + 1, balloon->height, false).empty());
  for (int hit = 1; hit <= 3; hit++) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    // Each hit shows the next picture of the damage; aim again, at the basket's highest row.
    std::vector<Spot> basket = spotsOf(balloon, balloonBasketFrom + 1, balloon->height, buildingLayer,
                                       false, gunZoneBottom);
    ASSERT_FALSE(basket.empty());
    Spot aim = highestOf(basket);
    pressure = 3;
    clickAndHit(aim.x, aim.y);
    EXPECT_EQ(hit, balloon->counter);
    EXPECT_EQ(hit, balloon->currentAnimation);
    EXPECT_EQ(hit < 3 ? balloon->sounds[1] : balloon->sounds[3], playingOnImpact());
  }
  EXPECT_EQ(0, balloon->alive);
  EXPECT_EQ(1500, score);
  EXPECT_EQ(1, countOfKind(kindBalloonWreck));
}

// Above the basket line the gun only launches the flying picture: anywhere on the envelope,
// and on the ropes right above the line.
struct UpperPart {
  const char* name;
  int fromRow;  // the rows from here down to the basket line are searched, the lowest spot shot
};
void PrintTo(const UpperPart& u, std::ostream* os) { *os << u.name; }

class RealArtBalloonTop : public RealArtBalloon, public ::testing::WithParamInterface<UpperPart> {};

TEST_P(RealArtBalloonTop, AGunHitAboveTheBasketLaunchesTheFlyingPicture) {
  std::vector<Spot> upper = flyUntil(GetParam().fromRow, balloonBasketFrom + 1, false);
  ASSERT_FALSE(upper.empty());
  Spot at = lowestOf(upper);
  int before = drawList->Count();

  clickAndHit(at.x, at.y);

  ASSERT_EQ(before + 1, drawList->Count());
  int flying = 0;
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor->CurrentFrameSurface() == mkopf1) flying++;
  }
  EXPECT_EQ(1, flying);
  EXPECT_EQ(1, balloon->alive);
  EXPECT_EQ(0, balloon->counter);
  EXPECT_EQ(0, score);
  EXPECT_EQ(balloon->sounds[1], playingOnImpact());
}

INSTANTIATE_TEST_SUITE_P(RealArt, RealArtBalloonTop,
                         ::testing::Values(UpperPart{"Envelope", 0},
                                           UpperPart{"RightAboveTheBasketLine", balloonBasketFrom - 9}),
                         [](const ::testing::TestParamInfo<UpperPart>& info) { return info.param.name; });

// A gun click on the basket where the houses of the building site stand in front of it hits
// nothing.
TEST_F(RealArtBalloon, TheHousesInFrontShieldTheBasket) {
  std::vector<Spot> hidden = flyUntil(balloonBasketFrom + 1, balloon->height, true);
  ASSERT_FALSE(hidden.empty());
  Spot at = middleOf(hidden);

  clickAndHit(at.x, at.y);

  EXPECT_EQ(0, balloon->counter);
  EXPECT_EQ(0, score);
  EXPECT_EQ(-1, shotX);
  EXPECT_EQ(nullptr, playingOnImpact());
}

// A climber coming up behind the wall is shielded by it where the wall is drawn over him.
TEST_P(RealClimbers, TheWallInFrontShieldsAClimber) {
  BOB* walker = *GetParam().templateActor;
  int shielded = 0;
  for (int i = 0; i < walker->pathLength; i++) {
    if (walker->path[i].layer != buildingLayer) continue;
    SCOPED_TRACE(std::string("climbing point ") + std::to_string(i));
    newGameWithHeroAt(machineStandX);
    haltAllChannels();
    pressure = 3;
    BOB* copy = onPathPoint(walker, i);
    std::vector<Spot> hidden = spotsOf(copy, 0, copy->height, buildingLayer + 1, true, gunZoneBottom);
    if (hidden.empty()) continue;
    Spot at = middleOf(hidden);

    clickAndHit(at.x, at.y);
    shielded++;

    EXPECT_EQ(0, score);
    EXPECT_EQ(1, copy->alive);
    EXPECT_EQ(-1, shotX);
  }
  EXPECT_GT(shielded, 0) << "no climbing point puts the climber behind the wall";
}

// The hero swings at the official standing on the walkway: at the farthest distance on each
// side where the rule counts a hit and some frame of the swing touches the drawn official.
struct Swing {
  const char* name;
  int nearDx, farDx;  // official x minus hero x, both ends excluded; farDx is the far end
  int swingAnimation;
};
void PrintTo(const Swing& s, std::ostream* os) { *os << s.name; }

class RealSwatter : public RealArt, public ::testing::WithParamInterface<Swing> {
 protected:
  static bool swingTouches(BOB* official, int swingAnimation) {
    Animation* swing = zboeseActor->GetAnimation(swingAnimation);
    SDL_Surface* target = official->CurrentFrameSurface();
    for (int f = 0; f < swing->frameCount; f++) {
      SDL_Surface* frame = swing->frames[f];
      for (int row = 0; row < frame->h; row++) {
        for (int column = 0; column < frame->w; column++) {
          int tx = zboeseActor->x + column - official->x, ty = zboeseActor->y + row - official->y;
          if (shows(frame, column, row) && shows(target, tx, ty)) return true;
        }
      }
    }
    return false;
  }
};

TEST_P(RealSwatter, TheSwingReachesTheOfficialWhereTheRuleCountsIt) {
  const Swing& s = GetParam();
  const int walkwayPoint = 6;
  newGameWithHeroAt(beamterlaufActor->path[walkwayPoint].x - 100);
  ASSERT_EQ(weaponSwatter, weapon);
  BOB* official = onPathPoint(beamterlaufActor, walkwayPoint);
  int step = s.farDx > s.nearDx ? -1 : 1;
  int reach = s.farDx + step;
  for (; reach != s.nearDx; reach += step) {
    official->SetPosition(zboeseActor->x + reach, official->y);
    if (swingTouches(official, s.swingAnimation)) break;
  }
  ASSERT_NE(s.nearDx, reach) << "the swing touches the official nowhere in the counted distances";
  SDL_Surface* frame = official->CurrentFrameSurface();
  int column = frame->w / 2;
  Spot at = screenSpotOf(official, column, frame->h / 2);

  clickAndHit(at.x, at.y);

  EXPECT_EQ(s.swingAnimation, zboeseActor->currentAnimation) << "at distance " << reach;
  EXPECT_EQ(750, score) << "at distance " << reach;
  EXPECT_EQ(0, official->alive);
  EXPECT_EQ(HNDKLTSC, playingOnImpact());
  EXPECT_EQ(official->altPathLength, official->pathLength);
  EXPECT_EQ(100, official->path[0].duration);
}

INSTANTIATE_TEST_SUITE_P(RealArt, RealSwatter,
                         ::testing::Values(Swing{"Right", 40, 120, 3}, Swing{"Left", 20, -60, 4}),
                         [](const ::testing::TestParamInfo<Swing>& info) { return info.param.name; });

}  // namespace
