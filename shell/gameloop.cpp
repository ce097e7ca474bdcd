#include <cmath>

#include "assets/scene.h"
#include "shell/display.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/gamestate.h"
#include "shell/platform.h"
#include "shell/startup.h"
#include "shell/visitors.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"

namespace {

const Uint32 fadeInMs = 3000;
const Uint32 slideMs = 1000;
const int slideTarget = 440;           // camera value that centres the hero at x 500
const Uint32 whistleRestMs = 30000;
const int maxPressure = 3;
const float minutesPerDay = 12 * 60;
const float secondRoosterMinute = 270;
const float lunchStartMinute = 300, lunchEndMinute = 360;
const int lunchHourMinutes = 60;
const int minutesPerFloor = 90, minutesForLastFloor = 119;
const int cloudX = 500, cloudTopAtNoFloors = 195, floorHeight = 20;

// Events during the fade-in and the camera slide.
void handleOpeningEvents(ChannelMasks* masks) {
  SDL_Event event;
  while (platformPollEvent(&event)) {
    if (event.type == SDL_QUIT) quitState = quitPhase;
    if (event.type != SDL_KEYUP) continue;
    switch (event.key.keysym.sym) {
      case SDLK_F12:
        toggleFullScreen(&screen);
        if (masks) *masks = readChannelMasks(screen);
        break;
      case SDLK_ESCAPE: quitState = quitPhase; break;
      case SDLK_F11:
        if (audioPresent) toggleSound(soundModeMenu);
        break;
      case SDLK_HOME: iconifyWindow(); break;
      default: break;
    }
  }
}

void fadeIn() {
  SDL_Surface* still = copyOfScreen(screen);
  ChannelMasks masks = readChannelMasks(screen);
  Uint32 start = platformTicks();
  for (;;) {
    Uint32 elapsed = platformTicks() - start;
    if (quitState != quitRunning || elapsed >= fadeInMs) break;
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
    viewScroll = static_cast<int>(std::sin(elapsed * 0.001 * M_PI * 0.5) * slideTarget);
    drawFrame(0);
    platformPresent(screen);
    handleOpeningEvents(nullptr);
  }
}

// A copy of a template put on its path and into the scene.
BOB* sendIn(BOB* templateActor) {
  BOB* actor = new BOB(*templateActor);
  actor->StartPath();
  drawList->Add(actor);
  return actor;
}

void callRooster() {
  BOB* rooster = sendIn(hahnActor);
  playSoundOnce(channelRooster, rooster->sounds[0]);
}

void startPlay() {
  callRooster();
  SDL_SetCursor(cursorSwatter);
  SDL_ShowCursor(SDL_ENABLE);
  if (soundOn) setGameVolumes();
  playLooping(channelMusic, BGS1);
  SDL_EventState(SDL_KEYDOWN, SDL_IGNORE);
  Uint32 now = platformTicks();
  gameStart = now;
  lastActionTime = now;
  nextPressureTick = now + pressureTickMs;
}

void callSecondRooster() {
  if (gameClock < secondRoosterMinute || roosterCalled) return;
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
  if (buildLevel < 9) return lastBuildMinute + minutesPerFloor <= gameClock;
  return buildLevel == 9 && lastBuildMinute + minutesForLastFloor <= gameClock;
}

// The lunch hour stops the building; outside it a floor is added every 90 minutes.
void lunchBreakAndBuilding() {
  if (gameClock >= lunchStartMinute && gameClock <= lunchEndMinute && lunchState != lunchOver) {
    if (lunchState == lunchBefore) {
      playLooping(channelMusic, BGS1A);
      if (soundOn && !Mix_Playing(channelJingle)) playSoundOnce(channelLunchBell, MITACH);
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
  BOB* bus = sendIn(vwbusActor);
  nextBusMinute = static_cast<int>(gameClock) + spawnBase + gameRandom() % spawnRange;
  playSoundOnce(channelJingle, bus->sounds[0]);
}

void sendBalloon() {
  if (gameClock <= nextBalloonMinute) return;
  sendIn(ballonActor);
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
  return quitState == quitRunning && platformTicks() - gameStart < timeLimit && buildLevel < 10;
}

}  // namespace

void updateGameClock(Uint32 now) {
  long double elapsed = static_cast<long double>(now - gameStart);
  gameClock = static_cast<float>(elapsed / timeLimit * minutesPerDay);
}

void runGame() {
  fadeIn();
  slideCamera();
  startPlay();
  while (dayGoesOn()) playFrame();
}
