/*
 * Records, after each presented picture, which game situations have appeared, by reading the
 * shared game state and draw list, and turns the flags into words in a fixed order. It also
 * checksums the screen. Most flags are ORed in, so once set they stay set. floorTornDown compares
 * buildLevel with the value kept from the previous call, which starts at -1 so the first call
 * cannot count a tear-down. dayToSeven is overwritten on every call.
 */
#include "support/gamewatch.h"

#include <zlib.h>

#include "assets/scene.h"
#include "platform/window.h"
#include "state/gamestate.h"

namespace {

const int escapeRowAtNoFloors = 128;
const float lastMinuteOfTheDay = workingDayMinutes - 1;

bool anyActor(bool (*wanted)(const BOB*)) {
  for (int i = 0; i < drawList->Count(); i++) {
    const BOB* actor = static_cast<const BOB*>(drawList->Get(i));
    if (actor && wanted(actor)) return true;
  }
  return false;
}

// A live balloon on its second path escapes once its top rises above row 128 minus floorHeight for
// each floor built. For example, with two floors the limit is 128 - 2*floorHeight.
bool escapingBalloon(const BOB* actor) {
  return actor->kind == kindBalloon && actor->alive && actor->pathIndex == 1 &&
         actor->y < escapeRowAtNoFloors - floorHeight * buildLevel;
}

bool heroFiresTheGun() {
  int animation = zboeseActor->currentAnimation;
  return animation == heroGunStraight || animation == heroGunLeft || animation == heroGunRight;
}

}  // namespace

void watchFrame(GameWatch* watch) {
  if (watch->floorsBefore > buildLevel) watch->floorTornDown = true;
  watch->floorsBefore = buildLevel;
  watch->busCame |= anyActor([](const BOB* actor) { return actor->kind == kindBus; });
  watch->lunchBreak |= lunchState == lunchRunning;
  // A dead rooster counts only once the clock has reached the alarm minute.
  watch->roosterSwatted |= gameClock >= roosterAlarmMinute &&
                           anyActor([](const BOB* actor) { return actor->kind == kindRooster && !actor->alive; });
  watch->balloonBurst |= anyActor([](const BOB* actor) { return actor->kind == kindBalloonWreck; });
  watch->balloonEscaped |= quitState == quitPhase && anyActor(escapingBalloon);
  watch->gunFired |= heroFiresTheGun();
  // Only the last picture of a game decides this.
  watch->dayToSeven = quitState == quitRunning && gameClock >= lastMinuteOfTheDay && buildLevel < completeFloors;
}

std::string situationsSeen(const GameWatch& watch) {
  const std::pair<bool, const char*> situations[] = {
      {watch.busCame, "bus"},           {watch.floorTornDown, "floor-torn-down"},
      {watch.lunchBreak, "lunch-break"}, {watch.roosterSwatted, "rooster-swatted"},
      {watch.balloonBurst, "balloon-burst"}, {watch.balloonEscaped, "balloon-escaped"},
      {watch.gunFired, "gun"},          {watch.dayToSeven, "day-to-seven"}};
  std::string seen;
  for (const auto& [happened, name] : situations) {
    if (!happened) continue;
    if (!seen.empty()) seen += ' ';
    seen += name;
  }
  return seen;
}

uint32_t screenChecksum() {
  uLong crc = crc32(0, Z_NULL, 0);
  SDL_LockSurface(screen);
  const Uint8* pixels = static_cast<const Uint8*>(screen->pixels);
  for (int y = 0; y < screen->h; y++)
    crc = crc32(crc, pixels + y * screen->pitch, static_cast<uInt>(screen->w * screen->format->BytesPerPixel));
  SDL_UnlockSurface(screen);
  return static_cast<uint32_t>(crc);
}
