/*
 * Builds the scene's template actors: each BOB gets animation slots made from a recipe table, a
 * path copied from a point table, and samples in its sound slots. A recipe is read in order. Each
 * slot is a loaded frame series, a mirror of the slot just before it (optionally in reverse frame
 * order), or one still frame borrowed from an earlier slot. A slot's position in its recipe is the
 * animation number the actor uses. Path tables are never changed: actors get copies, divided into
 * speeds where the table holds per-leg distances. The eleven templates live in globals listed in
 * actorHolders, which releaseActors and isSceneActor walk; buildGeier is called apart from
 * buildActors.
 */
#include <iterator>
#include <vector>

#include "assets/loaders.h"
#include "assets/scenebuild.h"

// Null until the matching build function runs, and null again after releaseActors.
BOB* geierActor = nullptr;
BOB* mkmanoActor = nullptr;
BOB* gsg9alaufActor = nullptr;
BOB* gsg9blaufActor = nullptr;
BOB* beamterlaufActor = nullptr;
BOB* ballonActor = nullptr;
BOB* ballon05Actor = nullptr;
BOB* mkopf1Actor = nullptr;
BOB* vwbusActor = nullptr;
BOB* hahnActor = nullptr;
BOB* zboeseActor = nullptr;

// The walkers' climb: to a ladder, up onto the scaffold, along it, into the building and up
// its floors. Speeds hold the distance of each leg; the game set-up turns them into speeds.
PathPoint walkerPath[walkerPathLength] = {
    {7, 0, 1000, 390, -1000, 0, 10000, 0, 80}, {7, 0, 478, 390, 0, 0, 100, 2, 80},
    {6, 1, 478, 287, 0, 0, 1300, 6, 200},      {5, 1, 478, 250, 0, 0, 1000, 3, 80},
    {5, 1, 478, 250, 0, 0, 1000, 2, 80},       {5, 1, 478, 250, 500, 0, 5000, 1, 80},
    {5, 1, 978, 250, 0, 0, 400, 3, 80},        {5, 1, 978, 250, 0, 0, 400, 2, 80},
    {5, 1, 978, 250, 0, 0, 400, 3, 80},        {5, 1, 978, 250, 0, 0, 400, 2, 80},
    {4, 0, 978, 250, 0, 140, 1000, 0, 80},     {4, 0, 0, 400, 0, 0, 4000, 0, 80},
    {2, 1, 693, 290, -100, 0, 2000, 4, 80},    {2, 1, 593, 290, -5, -20, 1000, 4, 80},
    {2, 1, 588, 270, 100, 0, 2000, 5, 80},     {2, 1, 688, 270, 5, -20, 1000, 5, 80},
    {2, 1, 693, 250, -100, 0, 2000, 4, 80},    {2, 1, 593, 250, -5, -20, 1000, 4, 80},
    {2, 1, 588, 230, 100, 0, 2000, 5, 80},     {2, 1, 688, 230, 5, -20, 1000, 5, 80},
    {2, 1, 693, 210, -100, 0, 2000, 4, 80},    {2, 1, 593, 210, -5, -20, 1000, 4, 80},
    {2, 1, 588, 190, 100, 0, 2000, 5, 80},     {2, 1, 688, 190, 5, -20, 1000, 5, 80},
    {2, 1, 693, 170, -100, 0, 2000, 4, 80},    {2, 1, 593, 170, -5, -20, 1000, 4, 80},
    {2, 1, 588, 150, 100, 0, 2000, 5, 80},     {2, 1, 688, 150, 5, -20, 1000, 5, 80},
    {2, 1, 693, 130, -100, 0, 2000, 4, 80},    {2, 1, 593, 130, -5, -20, 1000, 4, 80},
    {2, 1, 588, 110, 100, 0, 2000, 5, 80},     {2, 1, 688, 110, 5, -20, 1000, 5, 80}};

// Falls off the scaffold; point 1's x is relative to where the visitor was hit.
PathPoint gsg9aAltPath[2] = {{5, 1, 0, 247, 5, 0, 2200, 7, 300}, {7, 0, 5, 247, 0, 260, 1000, 9, 80}};
// Like the first policeman's fall, this is divided into speeds leg by leg when newWalker copies
// it.
PathPoint gsg9bAltPath[2] = {{5, 1, 0, 250, 5, 0, 1200, 7, 300}, {7, 0, 5, 250, 0, 260, 1000, 9, 120}};
PathPoint beamterAltPath[2] = {{5, 1, 0, 249, 5, 0, 500, 7, 50}, {7, 0, 5, 249, 0, 260, 1000, 9, 50}};
// Copied through givePathAsSpeeds, so each leg's distance is divided by its duration in the
// balloon's copy.
PathPoint ballonPath[2] = {{2, 0, 1280, 30, -625, 90, 20000, 0, -1},
                           {2, 0, 655, 120, 0, -200, 5500, 0, -1}};
// Copied with givePath, so these values reach the actor as they stand, not divided by a duration.
PathPoint ballon05Path[1] = {{2, 0, 1080, 0, 0, 0.1f, 1000, 0, -1}};
PathPoint mkopf1Path[1] = {{2, 0, 1080, 0, -1, -2, 10000, 0, -1}};
PathPoint hahnPath[3] = {{4, 0, 200, 320, 16, -52, 500, 0, -1},
                         {4, 0, 216, 268, 0, 0, 4000, 1, 500},
                         {4, 0, 216, 268, -16, 52, 500, 0, -1}};
// Three legs stop at busStopX, so moving the stop means changing that one constant; the whole
// table is divided into speeds on copy.
PathPoint vwbusPath[8] = {{7, 1, 1920, 340, -900, 0, 2250, 0, -1}, {7, 1, 1020, 340, -100, 0, 350, 1, -1},
                          {7, 1, 920, 340, -20, 0, 200, 2, -1},    {7, 1, busStopX, 340, 0, 0, 100, 1, -1},
                          {7, 1, busStopX, 340, 0, 0, 3000, 0, -1},     {7, 1, busStopX, 340, -100, 0, 500, 0, -1},
                          {7, 1, 780, 340, -100, 0, 380, 0, -1},   {7, 1, 680, 340, -1000, 0, 2500, 0, -1}};

namespace {

// Filled by loadSceneSample in the build functions below and then placed in actors' sound slots.
Mix_Chunk* MPRALL2 = nullptr;
Mix_Chunk* BALLON = nullptr;
Mix_Chunk* KSTURZ = nullptr;
Mix_Chunk* VWBUS = nullptr;
Mix_Chunk* HAHN = nullptr;
Mix_Chunk* HNDKLTS2 = nullptr;

const int walkerFrameDelay = 80;
// Inclusive range: path points 3 through 9, seven in all, of the official's own copy.
const int loweredOfficialFirst = 3, loweredOfficialLast = 9;

// How one animation slot of an actor is made.
enum class SlotKind { series, twin, reversedTwin, sharedFrame };

// A twin or reversed twin must never be first in a recipe, and a shared frame's source slot must
// come before it.
struct Slot {
  SlotKind kind;
  const char* asset;  // series only
  int first, last;    // series: frame numbers; shared frame: source slot and frame index
  int playMode;       // series and shared frame; twins take their source's
};

constexpr Slot series(const char* asset, int first, int last, int playMode) {
  return {SlotKind::series, asset, first, last, playMode};
}
// The mirror image of the slot before it.
constexpr Slot twin() { return {SlotKind::twin, nullptr, 0, 0, 0}; }
// Mirrors the slot before it with the frame order reversed: a 7-frame source puts its frame 7
// first.
constexpr Slot reversedTwin() { return {SlotKind::reversedTwin, nullptr, 0, 0, 0}; }
// One frame of an earlier slot, shown still and not owned.
constexpr Slot sharedFrame(int slot, int frame) {
  // A borrowed frame always holds still, whatever the source slot's play mode.
  return {SlotKind::sharedFrame, nullptr, slot, frame, playHold};
}

// Positions are animation numbers: 0 walk, 1 its mirror, 2 frame 3 of the walk held still, 3 that
// frame mirrored, 4 and 5 small walk, 6 ladder, 7 to 10 the hit in two parts, each with its
// mirror.
const Slot policemanASlots[] = {
    series("gsg9alauf", 1, 10, playLoop),     twin(), sharedFrame(0, 3), twin(),
    series("gsg9aminilauf", 1, 10, playLoop), twin(), series("gsg9aleiter", 2, 7, playOnce),
    series("gsg9atreffer", 1, 8, playOnce),   twin(), series("gsg9atreffer", 9, 10, playOnce),
    twin()};

// Same layout as the first policeman, except the hit is split after frame 4 instead of frame 8.
const Slot policemanBSlots[] = {
    series("gsg9blauf", 1, 10, playLoop),     twin(), sharedFrame(0, 3), twin(),
    series("gsg9bminilauf", 1, 10, playLoop), twin(), series("gsg9bleiter", 2, 7, playOnce),
    series("gsg9btreffer", 1, 4, playOnce),   twin(), series("gsg9btreffer", 5, 8, playOnce),
    twin()};

// Slot 2 is a one-frame series rather than a borrowed frame, so this actor owns every slot's
// frames.
const Slot officialSlots[] = {
    series("beamterlauf", 1, 10, playLoop),     twin(), series("bklatschehit", 1, 1, playHold),
    twin(),                                     series("beamterminilauf", 1, 10, playLoop),
    twin(),                                     series("bleitera", 2, 7, playOnce),
    series("bpuempelhit", 2, 2, playOnce),      twin(),
    series("bpuempelhit", 2, 6, playLoop),      twin(),
    series("bklatschehit", 2, 2, playOnce),     twin(),
    series("bklatschehit", 2, 6, playOnce),     twin(),
    series("bpfhit", 2, 5, playOnce),           twin(),
    series("bpfhit", 6, 11, playOnce),          twin()};

const Slot geierSlots[] = {series("geier", 1, 3, playPingPong)};
// One still slot per gauge frame, so selecting slot i shows frame i + 1.
const Slot gaugeSlots[] = {series("mkmano", 1, 1, playHold), series("mkmano", 2, 2, playHold),
                           series("mkmano", 3, 3, playHold), series("mkmano", 4, 4, playHold)};
const Slot balloonSlots[] = {series("ballon", 1, 1, playHold), series("ballon", 2, 2, playHold),
                             series("ballon", 3, 3, playHold), series("ballon", 4, 4, playHold)};
// The wreck is frame 5 of the balloon asset, held in its own single slot.
const Slot wreckSlots[] = {series("ballon", 5, 5, playHold)};
const Slot busSlots[] = {series("vwbus", 1, 1, playHold), series("vwbus", 2, 2, playHold),
                         series("vwbus", 3, 3, playHold)};
// Slot 0 holds frame 1 still; slot 1 plays frames 1 to 5 once.
const Slot roosterSlots[] = {series("hahn", 1, 1, playHold), series("hahn", 1, 5, playOnce)};
// Slot 4 plays slot 3's frames mirrored and backwards. Slot 8 holds the first frame of slot 7
// still, and slot 11 loops frames 2 and 3 of the same asset as slot 0.
const Slot heroSlots[] = {series("zboese", 1, 1, playLoop),   series("zrennt", 1, 10, playLoop),
                          twin(),                             series("zkhit", 1, 7, playOnce),
                          reversedTwin(),                     series("zpschuss", 1, 4, playOnce),
                          twin(),                             series("zkschuss", 1, 2, playLoop),
                          sharedFrame(7, 0),                  series("zkschussr", 1, 2, playLoop),
                          series("zkschussl", 1, 2, playLoop), series("zboese", 2, 3, playLoop)};

// Mirror images of the source's frames, owned by the twin; a frame that failed is simply missing.
Animation* mirroredTwin(const Animation* source, bool reversed) {
  // The twin keeps the source's play mode. It owns its frames because each mirror is a new
  // surface; with 7 frames and reversed set, i = 0 reads index 6.
  Animation* twinAnimation = newSceneAnimation(source->playMode);
  for (int i = 0; i < source->frameCount; i++) {
    SDL_Surface* frame = source->frames[reversed ? source->frameCount - 1 - i : i];
    if (SDL_Surface* mirror = MirrorSurface(frame)) twinAnimation->AddFrame(mirror);
  }
  twinAnimation->ownsFrames = 1;
  return twinAnimation;
}

// ownsFrames stays unset because the surface belongs to the source slot. If FrameAt finds nothing,
// the slot has no frames.
Animation* sharedFrameOf(const Animation* source, int frame, int playMode) {
  Animation* shared = newSceneAnimation(playMode);
  if (SDL_Surface* surface = source->FrameAt(frame)) shared->AddFrame(surface);
  return shared;
}

typedef std::vector<Animation*> Slots;

// Twins read made.back(), the slot just built, and shared frames index into made, so they depend
// on recipe order. The final return is reached only for a kind outside the enum.
Animation* makeSlot(const Slot& slot, const Slots& made, int* errors) {
  switch (slot.kind) {
    case SlotKind::series:
      return loadSceneSeries(slot.asset, slot.first, slot.last, slot.playMode, errors);
    case SlotKind::twin: return mirroredTwin(made.back(), false);
    case SlotKind::reversedTwin: return mirroredTwin(made.back(), true);
    case SlotKind::sharedFrame: return sharedFrameOf(made[slot.first], slot.last, slot.playMode);
  }
  return nullptr;
}

// Builds slots in recipe order, each one seeing the slots made before it; load errors add to
// errors.
template <size_t n>
Slots makeSlots(const Slot (&recipe)[n], int* errors) {
  Slots made;
  for (const Slot& slot : recipe) made.push_back(makeSlot(slot, made, errors));
  return made;
}

// Slot index i becomes animation number i on the actor.
void giveSlots(BOB* actor, const Slots& slots) {
  for (size_t i = 0; i < slots.size(); i++) actor->SetAnimation(static_cast<int>(i), slots[i]);
}

template <size_t n>
BOB* newActor(const Slot (&recipe)[n], int* errors) {
  BOB* actor = new BOB();
  giveSlots(actor, makeSlots(recipe, errors));
  return actor;
}

void copyPath(PathPoint* to, const PathPoint* from, int count) {
  for (int i = 0; i < count; i++) to[i] = from[i];
}

// The tables keep distances per leg; each actor's copy gets speeds, so the tables never change
// and a second set-up in the same run converts from the same totals.
void copyPathAsSpeeds(PathPoint* to, const PathPoint* from, int count) {
  // A leg stored as a distance of 500 over a duration of 5000 becomes 0.1 per unit of duration in
  // the copy.
  for (int i = 0; i < count; i++) {
    to[i] = from[i];
    to[i].speedX = from[i].speedX / static_cast<float>(from[i].duration);
    to[i].speedY = from[i].speedY / static_cast<float>(from[i].duration);
  }
}

// The path length is the table's element count, so lengthening a table lengthens every actor given
// it.
template <size_t n>
void givePath(BOB* actor, const PathPoint (&table)[n]) {
  actor->pathLength = static_cast<int>(n);
  copyPath(actor->path, table, actor->pathLength);
}

template <size_t n>
void givePathAsSpeeds(BOB* actor, const PathPoint (&table)[n]) {
  actor->pathLength = static_cast<int>(n);
  copyPathAsSpeeds(actor->path, table, actor->pathLength);
}

// Takes finished slots rather than a recipe, so buildPolicemen can make both slot sets before
// either actor. The climb is copied as stored, while the fall path is divided into speeds; sound
// slots 1 and 2 are the same for every walker.
template <size_t n>
BOB* newWalker(const Slots& slots, int kind, int points, const PathPoint (&altPath)[n]) {
  BOB* walker = new BOB();
  walker->alive = 1;
  walker->kind = kind;
  walker->points = points;
  giveSlots(walker, slots);
  walker->SetFrameDelay(walkerFrameDelay);
  givePath(walker, walkerPath);
  walker->pathStop = 1;
  walker->altPathLength = static_cast<int>(n);
  copyPathAsSpeeds(walker->altPath, altPath, walker->altPathLength);
  walker->sounds[1] = PTREFF;
  walker->sounds[2] = FALL01;
  return walker;
}

// A fixed gauge: no path, drawn in front on layer 4 at one position.
void buildGauge(int* errors) {
  mkmanoActor = newActor(gaugeSlots, errors);
  mkmanoActor->kind = kindGauge;
  mkmanoActor->layer = 4;
  mkmanoActor->inFront = 1;
  mkmanoActor->SetPosition(1704, 222);
}

// Both policemen's animations come before either actor: that is the archive's order.
void buildPolicemen(int* errors) {
  // Each hit is worth a different number of points: 150 and 175.
  Slots slotsA = makeSlots(policemanASlots, errors);
  Slots slotsB = makeSlots(policemanBSlots, errors);
  gsg9alaufActor = newWalker(slotsA, kindPolicemanA, 150, gsg9aAltPath);
  gsg9blaufActor = newWalker(slotsB, kindPolicemanB, 175, gsg9bAltPath);
  gsg9alaufActor->sounds[3] = PPRALL2;
  gsg9blaufActor->sounds[3] = PPRALL2;
}

// The official walks the scaffold one pixel higher than the police.
void buildOfficial(int* errors) {
  // The lowering changes only this actor's copy, so walkerPath itself stays as the police use it.
  beamterlaufActor = newWalker(makeSlots(officialSlots, errors), kindOfficial, 100, beamterAltPath);
  for (int i = loweredOfficialFirst; i <= loweredOfficialLast; i++) beamterlaufActor->path[i].y -= 1;
}

// Starts alive with counter 0, worth 1500 points. Sound slots 1 and 3 come from its own samples.
void buildBalloon(int soundOn, int* errors) {
  ballonActor = newActor(balloonSlots, errors);
  ballonActor->alive = 1;
  ballonActor->kind = kindBalloon;
  ballonActor->counter = 0;
  ballonActor->points = 1500;
  givePathAsSpeeds(ballonActor, ballonPath);
  loadSceneSample(&MPRALL2, "MPRALL2", soundOn, errors);
  loadSceneSample(&BALLON, "BALLON", soundOn, errors);
  ballonActor->sounds[1] = MPRALL2;
  ballonActor->sounds[3] = BALLON;
}

// The wreck starts not alive and only falls when something revives it, with its own falling sound
// in slot 2.
void buildWreck(int soundOn, int* errors) {
  ballon05Actor = newActor(wreckSlots, errors);
  ballon05Actor->alive = 0;
  ballon05Actor->kind = kindBalloonWreck;
  givePath(ballon05Actor, ballon05Path);
  loadSceneSample(&KSTURZ, "KSTURZ", soundOn, errors);
  ballon05Actor->sounds[2] = KSTURZ;
}

// Shows the mkopf1 picture, which stays the picture holder's.
void buildFlyingHead() {
  // Built without a recipe. If mkopf1 is null, the slot has no frame, and the frame is not owned,
  // so deleting the actor leaves the picture alone.
  mkopf1Actor = new BOB();
  Animation* head = newSceneAnimation(playHold);
  if (mkopf1) head->AddFrame(mkopf1);
  mkopf1Actor->SetAnimation(0, head);
  mkopf1Actor->alive = 0;
  givePath(mkopf1Actor, mkopf1Path);
}

// counter starts at 1 and alive is left as BOB's default; slot 0 is the engine sample.
void buildBus(int soundOn, int* errors) {
  vwbusActor = newActor(busSlots, errors);
  vwbusActor->kind = kindBus;
  givePathAsSpeeds(vwbusActor, vwbusPath);
  vwbusActor->counter = 1;
  loadSceneSample(&VWBUS, "VWBUS", soundOn, errors);
  vwbusActor->sounds[0] = VWBUS;
}

// Worth 1000 points: slot 0 is its own call, and slot 1 is the swat sound.
void buildRooster(int soundOn, int* errors) {
  hahnActor = newActor(roosterSlots, errors);
  hahnActor->kind = kindRooster;
  hahnActor->alive = 1;
  hahnActor->points = 1000;
  givePathAsSpeeds(hahnActor, hahnPath);
  loadSceneSample(&HAHN, "HAHN", soundOn, errors);
  hahnActor->sounds[0] = HAHN;
  hahnActor->sounds[1] = HNDKLTSC;
}

// Drawn on the scaffold layer behind the in-front actors, with its own frame delay.
void buildHero(int soundOn, int* errors) {
  zboeseActor = newActor(heroSlots, errors);
  zboeseActor->kind = kindHero;
  zboeseActor->layer = scaffoldLayer;
  zboeseActor->inFront = 0;
  loadSceneSample(&HNDKLTS2, "HNDKLTS2", soundOn, errors);
  zboeseActor->sounds[0] = HNDKLTS2;
  zboeseActor->SetFrameDelay(heroFrameDelay);
}

// Lists all eleven template globals. A new template must be added here, or releaseActors will not
// delete it and isSceneActor will not recognise it.
BOB** const actorHolders[] = {&geierActor,    &mkmanoActor, &gsg9alaufActor, &gsg9blaufActor,
                              &beamterlaufActor, &ballonActor, &ballon05Actor, &mkopf1Actor,
                              &vwbusActor,    &hahnActor,   &zboeseActor};

}  // namespace

// Built outside buildActors, and the only template that selects an animation and sets a position
// when built.
void buildGeier(int* errors) {
  geierActor = newActor(geierSlots, errors);
  geierActor->SelectAnimation(0);
  geierActor->SetFrameDelay(80);
  geierActor->SetPosition(520, 58);
}

// Errors from every loader add to the same counter. The geier is not built here.
void buildActors(int soundOn, int* errors) {
  buildGauge(errors);
  buildPolicemen(errors);
  buildOfficial(errors);
  buildBalloon(soundOn, errors);
  buildWreck(soundOn, errors);
  buildFlyingHead();
  buildBus(soundOn, errors);
  buildRooster(soundOn, errors);
  buildHero(soundOn, errors);
}

// The templates hold the scene's animations without owning them; those go with the assets.
void releaseActors() {
  // A holder never built is null, and deleting null does nothing; nulling each holder lets a
  // second call do nothing too.
  for (BOB** holder : actorHolders) {
    delete *holder;
    *holder = nullptr;
  }
}

// Compares pointers, so actors copied from a template do not match. A null pointer matches
// whenever any holder is still null.
bool isSceneActor(const BOB* actor) {
  for (BOB** holder : actorHolders) {
    if (*holder == actor) return true;
  }
  return false;
}

// Visitors are exactly the three walker kinds that climb walkerPath.
bool isVisitor(const BOB* actor) {
  return actor->kind == kindOfficial || actor->kind == kindPolicemanA || actor->kind == kindPolicemanB;
}
