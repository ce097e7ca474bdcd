/*
 * Turns the player's input into the hero's movement, weapon and action. handleEvents clears the
 * last frame's shot, then handles window keys, key releases, clicks and quit. handleHeldKeys walks
 * the hero, moves the camera, swaps to the gun on the machine stand, ends shot poses and checks
 * held keys. A click stores its screen position in shotX and shotY for the hit pass and sets
 * busyUntil. Until busyUntil has passed, walking, weapon changes and further clicks are blocked.
 */
#include <cmath>

#include "assets/scene.h"
#include "shell/game.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"
#include "ui/windowkeys.h"

namespace {

const float heroSpeed = 0.4f;
const int walkLeftEnd = 0, walkRightEnd = 1850;
const int cameraLead = 560;                     // keeps the hero at screen x 280
const int gunZoneBottom = 330;                  // the gun only fires at the upper screen
const Uint32 idleAfterMs = 2000;
const Uint32 gunBusyMs = 500, throwBusyMs = 300, recoilMs = 500;
const int gunSideReach = 100;

bool heroFiresGun(int animation) {
  return animation == heroGunStraight || animation == heroGunRight || animation == heroGunLeft;
}

void walk(Uint8* keys, Uint32 now) {
  BOB* hero = zboeseActor;
  // Walking waits for busyUntil, so the hero stands still while a shot, throw or swing plays.
  if (keys[SDLK_LEFT] && hero->x > walkLeftEnd && busyUntil < now) {
    hero->speedX = -heroSpeed;
    if (hero->currentAnimation != heroRunningLeft) hero->SelectAnimation(heroRunningLeft);
    lastActionTime = now;
  } else if (keys[SDLK_RIGHT] && hero->x < walkRightEnd && busyUntil < now) {
    hero->speedX = heroSpeed;
    if (hero->currentAnimation != heroRunningRight) hero->SelectAnimation(heroRunningRight);
    lastActionTime = now;
  } else {
    hero->speedX = 0;
    // Any animation numbered from heroSwingRight up is left playing, so a swing or shot pose is
    // not cut short by standing.
    if (hero->currentAnimation < heroSwingRight) hero->SelectAnimation(heroStanding);
  }
}

void followWithCamera() {
  // Example: a hero at x 500 gives 2 * 500 - 560 = 440, which is then clamped to 0 through
  // maxScroll.
  viewScroll = 2 * zboeseActor->x - cameraLead;
  if (viewScroll < 0) viewScroll = 0;
  if (viewScroll > maxScroll) viewScroll = maxScroll;
}

// On the machine stand the hero mans the gun; stepping off gives him his weapon back.
void manTheMachine(Uint32 now) {
  BOB* hero = zboeseActor;
  if (hero->x > machineStandLeft && hero->x < machineStandRight) {
    // The player's weapon is stored only on arrival, while savedWeapon is still 0.
    if (savedWeapon == 0) {
      savedWeapon = weapon;
      weapon = weaponGun;
      SDL_SetCursor(cursorCrosshair);
    }
    if (!heroFiresGun(hero->currentAnimation) && std::fabs(hero->speedX) < 0.1f)
      hero->SelectAnimation(heroAtGun);
    return;
  }
  if (savedWeapon != 0) {
    weapon = savedWeapon;
    savedWeapon = 0;
    mkanoneActor->SelectAnimation(0);
    selectWeaponCursor();
  }
  // After 2 s without walking or clicking the idle animation starts; the hit pass paces it and
  // plays its sound.
  if (now - lastActionTime > idleAfterMs && hero->currentAnimation != heroIdle)
    hero->SelectAnimation(heroIdle);
}

void recoverFromShot(Uint32 now) {
  // Poses end 500 ms after busyUntil, so a gun pose lasts 1 s in all (500 ms busy plus 500 ms
  // recoil).
  if (busyUntil + recoilMs >= now) return;
  mkschlauchActor->SelectAnimation(0);
  if (heroFiresGun(zboeseActor->currentAnimation)) {
    zboeseActor->SelectAnimation(heroAtGun);
    mkanoneActor->SelectAnimation(0);
  }
}

bool secretChordHeld(Uint8* keys) { return keys[SDLK_q] && keys[SDLK_x] && keys[SDLK_j] && keys[SDLK_v]; }

void fireGun(Uint32 now, int targetX) {
  BOB* hero = zboeseActor;
  playSoundOnce(channelHero, MSCHSS03);
  mkschlauchActor->SelectAnimation(1);
  // A target more than 100 pixels to either side of the hero turns the gun and sets muniActor at a
  // fixed spot for that side.
  if (hero->x - gunSideReach > targetX) {
    hero->SelectAnimation(heroGunLeft);
    muniActor->SetPosition(1470, 255);
    mkanoneActor->SelectAnimation(1);
  } else if (hero->x + gunSideReach < targetX) {
    hero->SelectAnimation(heroGunRight);
    muniActor->SetPosition(1610, 255);
    mkanoneActor->SelectAnimation(1);
  } else {
    hero->SelectAnimation(heroGunStraight);
    muniActor->SetPosition(1535, 220);
    mkanoneActor->SelectAnimation(0);
  }
  busyUntil = now + gunBusyMs;
  // Each shot costs one unit of pressure and restarts the wait for the next pressure tick.
  pressure -= 1;
  mkpfeifeActor->SelectAnimation(0);
  nextPressureTick = now + pressureTickMs;
  muniActor->currentFrame = 0;
}

void throwPlunger(Uint32 now, int targetX) {
  playSoundOnce(channelHero, PSCHUSS);
  zboeseActor->SelectAnimation(zboeseActor->x < targetX ? heroThrowRight : heroThrowLeft);
  busyUntil = now + throwBusyMs;
}

void swingSwatter(Uint32 now, int targetX) {
  BOB* hero = zboeseActor;
  // The target is compared with the hero's middle, where the plunger uses his left edge.
  hero->SelectAnimation(hero->x + hero->width / 2 < targetX ? heroSwingRight : heroSwingLeft);
  busyUntil = now + throwBusyMs;
}

// A left click: the action lands at the clicked screen position in this frame's hit pass.
void act(Uint32 now, int mouseX, int mouseY) {
  lastActionTime = now;
  // The gun fires only in the upper screen and only with pressure left; otherwise the click is
  // dropped but still counts as activity for the idle timer.
  if (weapon <= weaponGun && !(mouseY < gunZoneBottom && pressure > 0)) return;
  shotX = mouseX;
  shotY = mouseY;
  // targetX is in the hero's layer coordinates, so it can be compared with hero->x.
  int targetX = layerOffset(zboeseActor->layer) + mouseX;
  if (weapon <= weaponGun) fireGun(now, targetX);
  else if (weapon == weaponPlunger) throwPlunger(now, targetX);
  else swingSwatter(now, targetX);
}

void handleKeyRelease(SDLKey key, Uint32 now) {
  if (key == SDLK_SPACE && busyUntil < now) toggleWeapon();
}

void handleMouseButton(const SDL_MouseButtonEvent& button, Uint32 now) {
  // No button works while the hero is busy.
  if (busyUntil >= now) return;
  if (button.button == SDL_BUTTON_RIGHT) toggleWeapon();
  else if (button.button == SDL_BUTTON_LEFT) act(now, button.x, button.y);
}

}  // namespace

void selectWeaponCursor() { SDL_SetCursor(weapon == weaponSwatter ? cursorSwatter : cursorCrosshair); }

void toggleWeapon() {
  // Each value becomes 5 minus itself, which swaps pairs adding up to 5; a result above
  // weaponSwatter falls back to weaponGun.
  weapon = 5 - weapon;
  if (weapon > weaponSwatter) weapon = weaponGun;
  selectWeaponCursor();
}

void handleHeldKeys(Uint32 now) {
  Uint8* keys = platformKeyState();
  walk(keys, now);
  followWithCamera();
  manTheMachine(now);
  recoverFromShot(now);
  logoVisible = secretChordHeld(keys) ? 1 : 0;
  if (keys[SDLK_ESCAPE]) quitState = quitPhase;
  handleHeldWindowKeys(keys, WindowScreen::play);
}

void handleEvents(Uint32 now) {
  // A shot lasts one frame: it is cleared before the events, so only this frame's click reaches
  // the hit pass.
  shotX = -1;
  shotY = -1;
  SDL_Event event;
  while (platformPollEvent(&event)) {
    // Window keys are handled first, and the event goes no further when they take it.
    if (handleWindowKey(event, WindowScreen::play) != WindowKeyResult::other) continue;
    if (event.type == SDL_KEYUP) handleKeyRelease(event.key.keysym.sym, now);
    else if (event.type == SDL_MOUSEBUTTONDOWN) handleMouseButton(event.button, now);
    else if (event.type == SDL_QUIT) quitState = quitPhase;
  }
}
