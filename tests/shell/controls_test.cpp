/*
 * Tests input handling in a hard game running on the fake platform. Each inputFrame advances the
 * fake clock by 20 ms, then handles held keys and queued events at that time, so events scripted
 * at fakeClock() + 20 arrive in the next frame. Parameterised suites cover walking, taking the gun
 * on the machine stand, firing it and ending the game. Plain tests cover the weapon swap, idling,
 * muting with F11 and screenshots. Results are read from the global actors and variables the game
 * keeps.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>

#include "assets/scene.h"
#include "shell/game.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "ui/soundplan.h"

namespace {

// Hero x positions on the machine stand and just off it.
const int onTheStand = 1500, offTheStand = 1600;

class Controls : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    startNewGame(levelHard);
  }
  // One frame of the player's input: the held keys, then the queued events.
  static void inputFrame() {
    advanceFakeClock(20);
    handleHeldKeys(fakeClock());
    handleEvents(fakeClock());
  }
};

// left and right are the held arrow keys, heroX the start position, and busy blocks input. speed
// and animation are the expected speedX and currentAnimation afterwards.
struct WalkCase {
  const char* name;
  bool left, right;
  int heroX;
  bool busy;
  float speed;
  int animation;
};

// Lets gtest print a case by its name.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class Walking : public Controls, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walking, ArrowKeysMoveTheHeroWithinTheSite) {
  const WalkCase& c = GetParam();
  zboeseActor->SetPosition(c.heroX, 240);
  holdKey(SDLK_LEFT, c.left);
  holdKey(SDLK_RIGHT, c.right);
  // busyUntil a second ahead keeps the hero busy through the whole frame.
  if (c.busy) busyUntil = fakeClock() + 1000;
  inputFrame();
  EXPECT_EQ(c.speed, zboeseActor->speedX);
  EXPECT_EQ(c.animation, zboeseActor->currentAnimation);
}

// Both keys walk left, except at x 0, where they walk right; at 1850 Right gives no speed, and
// busy or no key gives speed 0 and animation 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, Walking,
    ::testing::Values(WalkCase{"Left", true, false, 500, false, -0.4f, 2},
                      WalkCase{"Right", false, true, 500, false, 0.4f, 1},
                      WalkCase{"BothWalkLeft", true, true, 500, false, -0.4f, 2},
                      WalkCase{"BothAtTheLeftEndWalkRight", true, true, 0, false, 0.4f, 1},
                      WalkCase{"RightAtTheRightEnd", false, true, 1850, false, 0.0f, 0},
                      WalkCase{"BlockedWhileBusy", true, false, 500, true, 0.0f, 0},
                      WalkCase{"None", false, false, 500, false, 0.0f, 0}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

struct StandCase {
  const char* name;
  int weaponBefore;
};

void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }

class MachineStand : public Controls, public ::testing::WithParamInterface<StandCase> {};

// On the stand the hero mans the gun and cannot switch weapons; stepping off gives back the one
// he held before.
TEST_P(MachineStand, TakesTheGunAndGivesTheWeaponBack) {
  // The weapon held before stepping on, which stepping off must give back.
  weapon = GetParam().weaponBefore;
  zboeseActor->SetPosition(onTheStand, 240);
  inputFrame();
  EXPECT_EQ(weaponGun, weapon);
  EXPECT_EQ(heroAtGun, zboeseActor->currentAnimation);

  // A Space release and a right click both arrive while on the stand; either would swap weapons
  // elsewhere.
  scriptKeyRelease(fakeClock() + 20, SDLK_SPACE);
  scriptMouseClick(fakeClock() + 20, 300, 100, SDL_BUTTON_RIGHT);
  inputFrame();
  EXPECT_EQ(weaponGun, weapon);

  // Cannon animation 1 is set so the test can see that stepping off resets it to 0.
  mkanoneActor->SelectAnimation(1);
  zboeseActor->SetPosition(offTheStand, 240);
  inputFrame();
  EXPECT_EQ(GetParam().weaponBefore, weapon);
  // savedWeapon is cleared once it has been given back.
  EXPECT_EQ(0, savedWeapon);
  EXPECT_EQ(0, mkanoneActor->currentAnimation);
}

INSTANTIATE_TEST_SUITE_P(Weapons, MachineStand,
                         ::testing::Values(StandCase{"Swatter", weaponSwatter}, StandCase{"Plunger", weaponPlunger}),
                         [](const ::testing::TestParamInfo<StandCase>& info) { return info.param.name; });

TEST_F(Controls, SpaceAndTheRightButtonSwapPlungerAndSwatter) {
  ASSERT_EQ(weaponSwatter, weapon);
  scriptKeyRelease(fakeClock() + 20, SDLK_SPACE);
  inputFrame();
  EXPECT_EQ(weaponPlunger, weapon);
  scriptMouseClick(fakeClock() + 20, 300, 100, SDL_BUTTON_RIGHT);
  inputFrame();
  EXPECT_EQ(weaponSwatter, weapon);
}

struct GunCase {
  const char* name;
  int clickX, clickY;
  int pressureBefore;
  bool fires;
  int heroAnimation, muniX, muniY, cannonAnimation;
};

void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name; }

class GunShot : public Controls, public ::testing::WithParamInterface<GunCase> {};

// The gun fires at the upper screen while there is steam, aimed left, straight or right of the
// hero; any click still counts as the hero doing something.
TEST_P(GunShot, FiresOnlyUpAndWithSteam) {
  // Click y 329 fires but 330 does not, so the upper screen ends at row 329; NoSteam starts with
  // pressure 0.
  const GunCase& c = GetParam();
  zboeseActor->SetPosition(onTheStand, 240);
  inputFrame();
  ASSERT_EQ(weaponGun, weapon);
  pressure = c.pressureBefore;
  mkpfeifeActor->SelectAnimation(1);
  // When nothing fires, nextPressureTick must keep this value.
  Uint32 tickBefore = nextPressureTick;
  scriptMouseClick(fakeClock() + 20, c.clickX, c.clickY);

  inputFrame();
  Uint32 now = fakeClock();

  // Every click stamps lastActionTime with the frame's time, whether it fires or not.
  EXPECT_EQ(now, lastActionTime);
  if (!c.fires) {
    EXPECT_EQ(c.pressureBefore, pressure);
    EXPECT_EQ(-1, shotX);
    EXPECT_EQ(tickBefore, nextPressureTick);
    EXPECT_EQ(nullptr, playingOn(channelHero));
    return;
  }
  EXPECT_EQ(c.pressureBefore - 1, pressure);
  EXPECT_EQ(c.clickX, shotX);
  // A shot restarts the pressure countdown from now and makes the hero busy for 500 ms.
  EXPECT_EQ(now + pressureTickMs, nextPressureTick);
  EXPECT_EQ(now + 500, busyUntil);
  EXPECT_EQ(MSCHSS03, playingOn(channelHero));
  EXPECT_EQ(0, mkpfeifeActor->currentAnimation);
  EXPECT_EQ(1, mkschlauchActor->currentAnimation);
  EXPECT_EQ(c.heroAnimation, zboeseActor->currentAnimation);
  EXPECT_EQ(c.muniX, muniActor->x);
  EXPECT_EQ(c.muniY, muniActor->y);
  EXPECT_EQ(c.cannonAnimation, mkanoneActor->currentAnimation);
  EXPECT_EQ(0, muniActor->currentFrame);
}

// With the hero at 1500 the camera stands at 2440: the scaffold's x is 1220 + the screen x.
INSTANTIATE_TEST_SUITE_P(
    Clicks, GunShot,
    ::testing::Values(GunCase{"Left", 100, 200, 3, true, 10, 1470, 255, 1},
                      GunCase{"Straight", 300, 329, 1, true, 7, 1535, 220, 0},
                      GunCase{"Right", 500, 200, 2, true, 9, 1610, 255, 1},
                      GunCase{"TooLow", 300, 330, 3, false, 0, 0, 0, 0},
                      GunCase{"NoSteam", 300, 200, 0, false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<GunCase>& info) { return info.param.name; });

// Left alone for two seconds the hero idles slowly and mutters once each time round.
TEST_F(Controls, AnIdleHeroMuttersOncePerRound) {
  // After one frame the hero is not idle yet; two seconds without input switch him to heroIdle.
  inputFrame();
  ASSERT_NE(heroIdle, zboeseActor->currentAnimation);
  advanceFakeClock(2000);
  inputFrame();
  ASSERT_EQ(heroIdle, zboeseActor->currentAnimation);

  // The first pass in the idle round sets a 400 ms frame delay and mutters. Another pass still on
  // frame 0 stays silent, and only after the frame moves to 1 and back to 0 does he mutter again.
  hitPass(fakeClock());
  EXPECT_EQ(400, zboeseActor->frameDelay);
  EXPECT_EQ(zboeseActor->sounds[0], playingOn(channelHero));
  haltAllChannels();
  hitPass(fakeClock());
  EXPECT_EQ(nullptr, playingOn(channelHero));  // still the same round
  zboeseActor->currentFrame = 1;
  hitPass(fakeClock());
  zboeseActor->currentFrame = 0;
  hitPass(fakeClock());
  EXPECT_EQ(zboeseActor->sounds[0], playingOn(channelHero));

  holdKey(SDLK_RIGHT, true);
  inputFrame();
  hitPass(fakeClock());
  // Walking brings back the 50 ms frame delay.
  EXPECT_EQ(50, zboeseActor->frameDelay);
}

TEST_F(Controls, F11MutesTheGameAndRestoresItsVolumes) {
  scriptKeyRelease(fakeClock() + 20, SDLK_F11);
  inputFrame();
  EXPECT_EQ(0, soundOn);
  // Muting sets every mixing channel to volume 0.
  for (int channel = 0; channel < mixingChannels; channel++) EXPECT_EQ(0, Mix_Volume(channel, -1)) << channel;

  scriptKeyRelease(fakeClock() + 20, SDLK_F11);
  inputFrame();
  EXPECT_EQ(1, soundOn);
  for (int channel = 0; channel < mixingChannels; channel++) {
    // Restored volumes are music 32, jingle 100, hero 64 and 128 for every other channel.
    int expected = channel == channelMusic ? 32 : channel == channelJingle ? 100 : channel == channelHero ? 64 : 128;
    EXPECT_EQ(expected, Mix_Volume(channel, -1)) << channel;
  }
}

struct EndingCase {
  const char* name;
  std::function<void()> act;
  bool mutes;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class PlayerEnds : public Controls, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PlayerEnds, TheGameEndsOnEscapeHomeOrClosingTheWindow) {
  GetParam().act();
  inputFrame();
  EXPECT_EQ(quitPhase, quitState);
  // Of the three ways, only releasing Home also turns the sound off.
  EXPECT_EQ(GetParam().mutes ? 0 : 1, soundOn);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PlayerEnds,
    ::testing::Values(EndingCase{"EscapeHeld", [] { holdKey(SDLK_ESCAPE, true); }, false},
                      EndingCase{"HomeReleased", [] { scriptKeyRelease(fakeClock() + 20, SDLK_HOME); }, true},
                      EndingCase{"WindowClosed", [] { scriptQuit(fakeClock() + 20); }, false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

TEST_F(Controls, HoldingPrintSavesTheScreenEveryFrame) {
  holdKey(SDLK_PRINT, true);
  for (int frame = 0; frame < 2; frame++) {
    // Deleting the file first proves that each frame writes it anew; it is written to the working
    // directory.
    unlink("screenshot.bmp");
    inputFrame();
    SDL_Surface* saved = SDL_LoadBMP("screenshot.bmp");
    ASSERT_NE(nullptr, saved) << "frame " << frame;
    EXPECT_EQ(screen->w, saved->w);
    EXPECT_EQ(screen->h, saved->h);
    SDL_FreeSurface(saved);
  }
}

}  // namespace
