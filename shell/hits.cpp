/*
 * Resolves the player's click against the draw list each frame. hitPass walks the list from its
 * last entry to its first. For each actor it runs the visitor steps, tests a hit if the actor is
 * in front, lets scenery layers in front of the actor swallow the shot, then tests a hit if the
 * actor is behind. An action is pending while shotX >= 0; a counted hit sets shotX to -1 so later
 * actors miss, unless the actor's shotPasses is non-zero. Hits add to score, play impact and voice
 * sounds and send struck actors along alternative paths or hit motions.
 */
#include <cstring>

#include "assets/scene.h"
#include "shell/game.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "shell/spawn.h"
#include "state/gamestate.h"
#include "shell/visitors.h"
#include "sprite/pixeltest.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"

namespace {

const int officialLowFrom = 50;      // rows below this on the official are his low zone
const int balloonBasketFrom = 160;   // rows of the balloon below this are its basket
const int balloonBurstHits = 3;
const float emptyBalloonRise = -0.2f;
const int wreckFallMsPerPixel = 10, wreckLandingRow = 170;
const int swatterFallMs = 100;
const int lowHitPoints = 250, gunHitPoints = 200, swatterPoints = 750;

bool actionPending() { return shotX >= 0; }

void useUpAction(const BOB* actor) {
  // An actor with shotPasses set leaves the action pending, so one click can hit more than one
  // such actor.
  if (actor->shotPasses == 0) shotX = -1;
}

// Rows from the top of a visitor on which the plunger counts; other actors never count.
int plungerRows(int kind) {
  switch (kind) {
    case kindOfficial: return 72;
    case kindPolicemanA: return 20;
    case kindPolicemanB: return 28;
    default: return 0;
  }
}

// The gun reaches only the building layer and the plunger only the scaffold; the swatter reaches
// neither and is handled by the swat functions.
bool weaponReaches(const BOB* actor) {
  return (actor->layer == buildingLayer && weapon == weaponGun) ||
         (actor->layer == scaffoldLayer && weapon == weaponPlunger);
}

// The action touches the actor where its current frame is not transparent.
bool actionTouches(BOB* actor, int offset) {
  // px is the click in the actor's layer coordinates; a box test comes first, then the pixel of
  // the current frame under the click.
  int px = shotX + offset;
  if (!actor->HitTest(px, shotY)) return false;
  return framePixelIsSolid(actor->CurrentFrameSurface(), px - actor->x, shotY - actor->y);
}

// pickVoice draws from count voices starting at first, avoiding an immediate repeat for the same
// weapon.
void comment(Mix_Chunk* const* bank, int count, int first) { playSoundOnce(channelVoice, bank[pickVoice(count, first)]); }

// The hit visitor leaves along its alternative path: a stagger, then the fall.
void takeAlternativePath(BOB* actor) {
  // The whole path array is replaced; its first point starts where the actor stands and its second
  // point's x is taken relative to that.
  actor->pathLength = actor->altPathLength;
  std::memcpy(actor->path, actor->altPath, sizeof actor->path);
  actor->path[0].x = actor->x;
  actor->path[1].x += actor->x;
}

void keepIdleHeroPaced(BOB* hero) {
  if (hero->currentAnimation != heroIdle) {
    hero->SetFrameDelay(heroFrameDelay);
    hero->soundLatch = 0;
    return;
  }
  hero->SetFrameDelay(heroIdleFrameDelay);
  if (hero->currentFrame != 0) {
    hero->soundLatch = 0;
  } else if (!hero->soundLatch) {
    playSoundOnce(channelHero, hero->sounds[0]);
    hero->soundLatch = 1;
  }
}

// Example: a plunger hit on an official at row 60 scores 250 and draws from voices 0 to 14. A
// plunger hit higher up scores his own points and draws from voices 1 to 16.
void countFrontHit(BOB* actor, int relativeX, int rowHit) {
  bool plunger = weapon == weaponPlunger;
  if (actor->kind == kindOfficial && rowHit > officialLowFrom) {
    playSoundOnce(channelImpact, TRFFR011);
    if (plunger) {
      comment(puempelHitVoices, 15, 0);
      score += lowHitPoints;
    } else {
      comment(mgHitVoices, mgVoiceCount, 0);
      score += gunHitPoints;
    }
  } else {
    playSoundOnce(channelImpact, actor->sounds[1]);
    if (plunger) {
      comment(puempelHitVoices, 16, 1);
      score += actor->points;
    } else {
      comment(mgHitVoices, mgVoiceCount, 0);
      score += gunHitPoints;
    }
    if (actor->kind == kindOfficial) {
      // These animations go into the alternative path before takeAlternativePath copies it in
      // below.
      actor->altPath[0].animation = 15;
      actor->altPath[1].animation = 17;
    }
  }

  // A gun hit ends the actor by selecting animation -1; a plunger hit sends it along its
  // alternative path.
  actor->alive = 0;
  if (!plunger) {
    actor->SelectAnimation(-1);
  } else {
    takeAlternativePath(actor);
    // A hit left of the hero mirrors the first leg, moves the landing 10 pixels left and swaps the
    // two animations.
    if (relativeX < 0) {
      actor->path[0].speedX = -actor->path[0].speedX;
      actor->path[1].x -= 10;
      bool officialHitHigh = actor->kind == kindOfficial && rowHit < officialLowFrom;
      actor->path[0].animation = officialHitHigh ? 16 : 8;
      actor->path[1].animation = officialHitHigh ? 18 : 10;
    }
    actor->StartPath();
  }
  useUpAction(actor);
}

void swatOfficial(BOB* actor, int relativeX) {
  int dx = actor->x - zboeseActor->x;
  // Example: an official 80 pixels right of the hero is swatted by a click with relativeX 30 and
  // missed with relativeX 10; at dx 0 a click below 20 hits.
  bool hit = (dx > 40 && dx < 120 && relativeX > 20) || (dx > -60 && dx < 20 && relativeX < 20);
  if (!hit) return;
  playSoundOnce(channelImpact, HNDKLTSC);
  comment(klatscheHitVoices, klatscheVoiceCount, 0);
  actor->alive = 0;
  takeAlternativePath(actor);
  // The swatted fall replaces the path's first-leg duration with a fixed 100 ms.
  actor->path[0].duration = swatterFallMs;
  if (relativeX < 0) {
    actor->path[0].speedX = -actor->path[0].speedX;
    actor->path[0].animation = 12;
    actor->path[1].x -= 10;
    actor->path[1].animation = 14;
  } else {
    actor->path[0].animation = 11;
    actor->path[1].animation = 13;
  }
  actor->StartPath();
  score += swatterPoints;
}

void hitInFront(BOB* actor, int offset, int relativeX, int rowHit) {
  // Only living front actors can take a pending action.
  if (!actionPending() || actor->inFront == 0 || !actor->alive) return;
  if (weaponReaches(actor) && actionTouches(actor, offset)) {
    // plungerRows gives 0 for kinds that are not visitors, so a touched actor of any other kind
    // returns here and is never counted.
    if (weapon == weaponPlunger && rowHit >= plungerRows(actor->kind)) {
      // Below the upper part the plunger bounces off the police's armour.
      if (actor->kind == kindPolicemanA || actor->kind == kindPolicemanB)
        playSoundOnce(channelImpact, actor->sounds[3]);
      return;
    }
    countFrontHit(actor, relativeX, rowHit);
  } else if (actor->layer == scaffoldLayer && weapon == weaponSwatter && actor->kind == kindOfficial) {
    swatOfficial(actor, relativeX);
  }
}

// Walls and bushes in front of the actors block the plunger and the gun, never the swatter.
void scanSceneryInFront(const BOB* actor, int* scannedLayer) {
  // scannedLayer keeps how far down the layers have been checked. Example: starting from
  // layerCount, a first actor on layer 2 tests layers layerCount - 1 down to 2, and the next actor
  // only tests the layers below those.
  if (actor->layer >= *scannedLayer) return;
  for (int k = *scannedLayer - 1; k >= actor->layer; k--) {
    Layer* layer = layerAt(k);
    if (!layer || !layer->picture || layer->width <= 0 || !actionPending()) continue;
    if (shotY < layer->y || shotY >= layer->y + layer->height) continue;
    // The layer picture repeats across its width, so the scrolled column wraps by modulo.
    int column = (shotX + layerOffset(k)) % layer->width;
    if (framePixelIsSolid(layer->picture, column, shotY - layer->y) && weapon != weaponSwatter)
      shotX = -1;
  }
  *scannedLayer = actor->layer;
}

void launchFlyingPicture(const BOB* balloon) {
  // The flying picture starts where the balloon is.
  spawnActor(mkopf1Actor, [balloon](BOB& picture) {
    picture.path[0].x = balloon->x;
    picture.path[0].y = balloon->y;
  });
}

void dropWreck(const BOB* balloon) {
  spawnActor(ballon05Actor, [balloon](BOB& wreck) {
    wreck.path[0].x = balloon->x;
    wreck.path[0].y = balloon->y;
    // Example: a balloon at y 120 gives a wreck fall of 10 * (170 - 120) = 500 ms.
    wreck.path[0].duration = wreckFallMsPerPixel * (wreckLandingRow - balloon->y);
  });
}

// Three hits in the basket burst the balloon: the empty envelope rises away, the wreck falls.
void damageBalloon(BOB* balloon, Uint32 now) {
  // counter counts the hits and also picks the animation, so the balloon shows animation 1, then
  // 2, and bursts on the third hit.
  balloon->counter += 1;
  if (balloon->pathLength > 1) balloon->path[1].animation = balloon->counter;
  balloon->SelectAnimation(balloon->counter);
  if (balloon->counter < balloonBurstHits) return;
  playSoundOnce(channelImpact, balloon->sounds[3]);
  comment(mgHitVoices, mgVoiceCount, 0);
  balloon->alive = 0;
  score += balloon->points;
  // The current leg is rewritten in place to rise slowly from where the balloon is, and its timer
  // restarts at now.
  if (balloon->pathIndex >= 0 && balloon->pathIndex < balloon->pathLength) {
    PathPoint& point = balloon->path[balloon->pathIndex];
    point.x = balloon->x;
    point.y = balloon->y;
    point.speedX = 0;
    point.speedY = emptyBalloonRise;
    balloon->pathPointStart = static_cast<int>(now);
  }
  dropWreck(balloon);
}

void swatFromBehind(BOB* actor, int relativeX) {
  int dx = actor->x - zboeseActor->x;
  // Two bands around the hero: dx 80 to 120 with relativeX above 36, or dx -20 to 20 with
  // relativeX below 36.
  bool hit = (dx > 80 && dx < 120 && relativeX > 36) || (dx > -20 && dx < 20 && relativeX < 36);
  if (!hit) return;
  if (audioPresent) Mix_HaltChannel(channelRooster);
  playSoundOnce(channelImpact, actor->sounds[1]);
  // Voices 0 to 2 are chosen from the alarm minute on, voice 3 before it.
  if (gameClock >= roosterAlarmMinute) {
    playSoundOnce(channelVoice, hahnHitVoices[gameRandom() % 3]);
    // Once the alarm-clock rooster is silenced the lunch break is off, or over at once.
    if (lunchState == lunchRunning) playLooping(channelMusic, BGS1);
    lunchState = lunchOver;
  } else {
    playSoundOnce(channelVoice, hahnHitVoices[3]);
  }
  actor->alive = 0;
  actor->SelectAnimation(actor->hitAnimation);
  actor->SetMotion(actor->hitMotionMode, actor->hitMotionParams);
  actor->SetSpeed(actor->hitSpeedX, actor->hitSpeedY);
  actor->SetAcceleration(actor->hitAccelX, actor->hitAccelY);
  actor->switchDelay = -1;
  score += actor->points;
}

void hitBehind(BOB* actor, int offset, int relativeX, int rowHit, Uint32 now) {
  if (!actionPending() || !actor->alive || actor->inFront != 0) return;
  if (weaponReaches(actor) && actionTouches(actor, offset)) {
    playSoundOnce(channelImpact, actor->sounds[1]);
    if (actor->kind == kindBalloon) {
      // Rows below 160 are the basket and damage the balloon; a hit above them launches a flying
      // picture and scores nothing.
      if (rowHit > balloonBasketFrom) damageBalloon(actor, now);
      else launchFlyingPicture(actor);
    } else {
      score += actor->points;
    }
    useUpAction(actor);
  } else if (weapon == weaponSwatter &&
             (actor->layer == scaffoldLayer || (actor->layer == roosterLayer && actor->kind == kindRooster))) {
    swatFromBehind(actor, relativeX);
  }
}

}  // namespace

// Redraws while the index repeats the last voice for the same weapon; with a bank of one the loop
// ends at once. Example: a bank of 16 from 1 after voice 5 with the plunger redraws any 5.
int pickVoice(int bankSize, int first) {
  int index;
  do {
    index = first + gameRandom() % bankSize;
  } while (bankSize > 1 && index == lastVoice && weapon == lastVoiceWeapon);
  lastVoice = index;
  lastVoiceWeapon = weapon;
  return index;
}

void hitPass(Uint32 now) {
  // Starting above every layer lets the first actor's scan cover all scenery in front of it.
  int scannedLayer = layerCount;
  for (int index = drawList->Count() - 1; index >= 0; index--) {
    BOB* actor = static_cast<BOB*>(drawList->Get(index));
    if (!actor) continue;
    int offset = layerOffset(actor->layer);
    // relativeX is the click in the actor's layer coordinates, measured from the hero's x; the
    // swat functions compare it with their bands.
    int relativeX = shotX + offset - zboeseActor->x;
    int rowHit = shotY - actor->y;

    // The visitor steps run for every actor, whether or not a click is pending.
    if (actor == zboeseActor) keepIdleHeroPaced(actor);
    claimLadder(actor);
    policeCry(actor);
    unloadBus(actor);
    checkBalloonEscape(actor);
    // Front actors are tested before the scenery scan, so scenery cannot block them; actors behind
    // are hit only if the shot survived the scan.
    hitInFront(actor, offset, relativeX, rowHit);
    scanSceneryInFront(actor, &scannedLayer);
    hitBehind(actor, offset, relativeX, rowHit, now);
  }
}
