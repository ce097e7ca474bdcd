// The golden games: whole scripted games kept as replays in this folder, one per level on the
// small test archive (so that art changes do not move them) and one on the generated archive,
// each with the situations its play must reach.
#pragma once
#include "state/gamestate.h"
#include "support/scriptedplayer.h"

enum class GoldenArchive { test, generated };

struct GoldenGame {
  ScriptedGame game;
  GoldenArchive archive;
  const char* situations;  // as situationsSeen lists them
};

// At the machine all day, every balloon shot down; the climbers are left to tear floors down
// until the last two hours.
inline PlayPlan gunAllDay() {
  PlayPlan plan;
  plan.gunFromMinute = 0;
  plan.balloonsToBurst = 1000;
  plan.climbersFromMinute = 600;
  return plan;
}

// The plunger on the walkway, and a walk to the 11:30 rooster.
inline PlayPlan plungerAndRooster() {
  PlayPlan plan;
  plan.plunger = true;
  plan.swatRooster = true;
  return plan;
}

// After the officials with the swatter; balloons get away.
inline PlayPlan swatterOnOfficials() {
  PlayPlan plan;
  plan.swatOfficials = true;
  return plan;
}

// The plunger in the morning, the gun from 11:00 for one balloon, home at 15:00.
inline PlayPlan plungerThenGun() {
  PlayPlan plan;
  plan.plunger = true;
  plan.gunFromMinute = 240;
  plan.balloonsToBurst = 1;
  plan.climbersFromMinute = 0;
  plan.quitMinute = 480;
  return plan;
}

inline const GoldenGame goldenGames[] = {
    {{"gunday", levelEasy, 3, gunAllDay()}, GoldenArchive::test,
     "bus floor-torn-down lunch-break balloon-burst gun day-to-seven"},
    {{"rooster", levelNormal, 5, plungerAndRooster()}, GoldenArchive::test, "bus rooster-swatted balloon-escaped"},
    {{"swatter", levelHard, 2, swatterOnOfficials()}, GoldenArchive::test, "bus floor-torn-down lunch-break balloon-escaped"},
    {{"realart", levelNormal, 4, plungerThenGun()}, GoldenArchive::generated, "bus lunch-break balloon-burst gun"},
};
