#include "ui/worldsteps.h"

#include <cstdio>
#include <iterator>

#include "assets/scene.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "ui/soundplan.h"

namespace {

const int stageBottom = 430;
const char alarmLine[] = "***********************ALAAAAAAARM**********************\n";
const int firstClimbingPoint = 12;  // climbing points come in pairs, one pair per floor
const int ladderReleasePoint = 3;

BOB* actorAt(int index) { return static_cast<BOB*>(drawList->Get(index)); }

// (value) shifted right by one with sign, written out because that shift is the compiler's choice.
int halfTowardMinusInfinity(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// Ladders are claimed at their foot and given back once the climber is up on the scaffold.
void releaseLadderAtTop(const BOB& actor) {
  if (!isVisitor(&actor) || actor.pathIndex != ladderReleasePoint) return;
  if (actor.counter >= 0 && actor.counter < ladderCount) ladderClaim[actor.counter] = 0;
}

bool isOnStage(const BOB& actor) {
  const Layer* layer = layerAt(actor.layer);
  int rightBound = layer ? layer->rightBound : maxScroll + screenWidth;
  return actor.x >= -actor.width && actor.x <= rightBound && actor.y >= -actor.height &&
         actor.y <= stageBottom;
}

void sendOffStage(BOB* actor) {
  if (actor->currentAnimation > 0 && actor->y > stageBottom) {
    playSoundOnce(channelFall, actor->sounds[2]);
    if (isVisitor(actor)) {
      playSoundOnce(channelScream, screamSamples[gameRandom() % std::size(screamSamples)]);
    }
  }
  actor->SelectAnimation(-1);
  if (actor == zboeseActor) std::fputs(alarmLine, stdout);
}

}  // namespace

// An actor that changed its layer or front flag is sorted in again; the index steps back so
// that the actor moved into its place is not skipped.
void advanceActors() {
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = actorAt(i);
    if (!actor) continue;
    actor->Animate();
    if (actor->Move() != 0) {
      drawList->RemoveAt(i);
      drawList->Add(actor);
      i--;
      releaseLadderAtTop(*actor);
    }
    if (!isOnStage(*actor)) sendOffStage(actor);
  }
}

void tearDownIfOnTop(BOB* actor) {
  if (!isVisitor(actor)) return;
  if (halfTowardMinusInfinity(actor->pathIndex - firstClimbingPoint) < buildLevel) return;
  actor->SelectAnimation(-1);
  if (buildLevel <= 0) return;
  buildLevel--;
  lastBuildMinute = static_cast<int>(gameClock);
  playSoundOnce(channelBuilding, EWEG2);
}

// The hero and the gauge belong to the scene and stay, whatever their animation.
void deleteFinishedActors() {
  int removed = 0;
  for (int k = 0; k < drawList->Count(); k++) {
    BOB* actor = actorAt(k);
    if (!actor || actor->currentAnimation >= 0) continue;
    if (actor == zboeseActor || actor == mkmanoActor) continue;
    if (actor->kind == kindBalloonWreck) playSoundOnce(channelFall, actor->sounds[2]);
    drawList->ClearAt(k);
    delete actor;
    removed++;
  }
  if (removed) drawList->Compact();
}
