/*
 * Drives one game from the fade-in to the end of the day. runGame fades the saved picture in,
 * slides the camera, starts play and calls playFrame until dayGoesOn fails. Each opening loop
 * stops as soon as quitState leaves quitRunning, so after a quit no frame of play runs. playFrame
 * updates gameClock first, so every timed event in one frame sees the same minute.
 */
#include <cmath>

#include "assets/scene.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "shell/spawn.h"
#include "state/gamestate.h"
#include "shell/visitors.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"
#include "ui/windowkeys.h"

namespace {

const int slideTarget = 440;           // camera value that centres the hero at x 500
const Uint32 whistleRestMs = 30000;
const int maxPressure = 3;
const float lunchStartMinute = 300, lunchEndMinute = 360;
const int lunchHourMinutes = 60;
const int minutesPerFloor = 90, minutesForLastFloor = 119;
const int cloudX = 500, cloudTopAtNoFloors = 195;

// Events during the fade-in and the camera slide.
void handleOpeningEvents(ChannelMasks* masks) {
  SDL_Event event;
  while (platformPollEvent(&event)) {
    WindowKeyResult windowKey = handleWindowKey(event, WindowScreen::opening);
    // A new video mode can change the channel layout, so the fade's masks are read again. The
    // slide passes null because it does not fade.
    if (windowKey == WindowKeyResult::newScreen && masks) *masks = readChannelMasks(screen);
    if (windowKey != WindowKeyResult::other) continue;
    if (event.type == SDL_QUIT) quitState = quitPhase;
    if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE) quitState = quitPhase;
  }
}

void fadeIn() {
  SDL_Surface* still = copyOfScreen(screen);
  ChannelMasks masks = readChannelMasks(screen);
  Uint32 start = platformTicks();
  for (;;) {
    Uint32 elapsed = platformTicks() - start;
    if (quitState != quitRunning || elapsed >= fadeInMs) break;
    // The factor rises linearly: 1,500 ms into the 3,000 ms fade, every channel is drawn at half
    // its value.
    fadePicture(screen, still, masks, static_cast<float>(elapsed) / fadeInMs);
    platformPresent(screen);
    handleOpeningEvents(&masks);
  }
  SDL_FreeSurface(still);
}

void slideCamera() {
  Uint32 start = platformTicks();
  for (;;) {
    Uint32 elapsed = platformTicks() - start;
    if (quitState != quitRunning || elapsed >= slideMs) break;
    // A quarter sine eases out: at 500 ms, sin(π/4) ≈ 0.707 gives viewScroll 311, and the camera
    // slows as it nears 440.
    viewScroll = static_cast<int>(std::sin(elapsed * 0.001 * M_PI * 0.5) * slideTarget);
    drawFrame(0);
    platformPresent(screen);
    handleOpeningEvents(nullptr);
  }
}

void callRooster() {
  BOB* rooster = spawnActor(hahnActor);
  playSoundOnce(channelRooster, rooster->sounds[0]);
}

void startPlay() {
  callRooster();
  SDL_SetCursor(cursorSwatter);
  SDL_ShowCursor(SDL_ENABLE);
  if (soundOn) setGameVolumes();
  playLooping(channelMusic, BGS1);
  deliverKeyPresses(false);
  Uint32 now = platformTicks();
  gameStart = now;
  lastActionTime = now;
  nextPressureTick = now + pressureTickMs;
}

void callSecondRooster() {
  if (gameClock < roosterAlarmMinute || roosterCalled) return;
  callRooster();
  roosterCalled = 1;
}

// Steam builds up one shot every two seconds; when full, the whistle blows 2 s and rests 32 s.
void tickPressure(Uint32 now) {
  if (now <= nextPressureTick) return;
  nextPressureTick = now + pressureTickMs;
  if (pressure < maxPressure) {
    pressure++;
  } else if (mkpfeifeActor->currentAnimation != 0) {
    mkpfeifeActor->SelectAnimation(0);
    nextPressureTick += whistleRestMs;
  } else {
    mkpfeifeActor->SelectAnimation(1);
    playSoundOnce(channelSteam, DAMPF2);
  }
}

bool floorIsDue() {
  const int lastFloor = completeFloors - 1;
  // Example: after a floor at minute 360, an ordinary floor is due at 450 and the last at 479.
  // Once buildLevel passes the last floor, nothing more is due.
  if (buildLevel < lastFloor) return lastBuildMinute + minutesPerFloor <= gameClock;
  return buildLevel == lastFloor && lastBuildMinute + minutesForLastFloor <= gameClock;
}

// The lunch hour stops the building; outside it a floor is added every 90 minutes.
void lunchBreakAndBuilding() {
  if (gameClock >= lunchStartMinute && gameClock <= lunchEndMinute && lunchState != lunchOver) {
    if (lunchState == lunchBefore) {
      playLooping(channelMusic, BGS1A);
      if (soundOn && !Mix_Playing(channelJingle)) playSoundOnce(channelLunchBell, MITACH);
      // The hour's 60 minutes are added so that the break does not count toward the next floor.
      lastBuildMinute += lunchHourMinutes;
      lunchState = lunchRunning;
    }
    wolkeActor->currentAnimation = cloudHiddenAnimation;
    return;
  }
  if (floorIsDue()) {
    buildLevel++;
    lastBuildMinute = static_cast<int>(gameClock);
  }
  wolkeActor->SetPosition(cloudX, cloudTopAtNoFloors - floorHeight * buildLevel);
  wolkeActor->currentAnimation = 0;
  if (lunchState == lunchRunning) {
    playLooping(channelMusic, BGS1);
    lunchState = lunchOver;
  }
}

void sendBus() {
  if (gameClock <= nextBusMinute) return;
  BOB* bus = spawnActor(vwbusActor);
  nextBusMinute = static_cast<int>(gameClock) + spawnBase + gameRandom() % spawnRange;
  playSoundOnce(channelJingle, bus->sounds[0]);
}

void sendBalloon() {
  if (gameClock <= nextBalloonMinute) return;
  spawnActor(ballonActor);
  nextBalloonMinute = static_cast<int>(gameClock) + gameRandom() % 180 + 120;
}

void playFrame() {
  Uint32 now = platformTicks();
  updateGameClock(now);
  callSecondRooster();
  tickPressure(now);
  mkmanoActor->SelectAnimation(pressure);
  lunchBreakAndBuilding();
  drawFrame(1);
  sendBus();
  sendBalloon();
  handleHeldKeys(now);
  handleEvents(now);
  hitPass(now);
  platformPresent(screen);
}

bool dayGoesOn() {
  // The day ends on a quit, when real time reaches timeLimit, or once every floor is built.
  return quitState == quitRunning && platformTicks() - gameStart < timeLimit && buildLevel < completeFloors;
}

}  // namespace

void updateGameClock(Uint32 now) {
  // Unsigned subtraction keeps the elapsed time right across a tick wrap. With half of timeLimit
  // gone, gameClock is half of workingDayMinutes.
  long double elapsed = static_cast<long double>(now - gameStart);
  gameClock = static_cast<float>(elapsed / timeLimit * workingDayMinutes);
}

void runGame() {
  fadeIn();
  slideCamera();
  startPlay();
  while (dayGoesOn()) playFrame();
}
