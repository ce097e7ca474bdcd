// The state of the working day that every part of the game shares: plain data, filled by the
// game set-up and changed by the game's rules.
#pragma once
#include <SDL/SDL.h>

#include "state/gamenumbers.h"

class BOB;
class Collection;

// Difficulty levels.
const int levelEasy = 1;    // "SCHLAPPSTUFE"
const int levelNormal = 2;  // "NORMALPROZESS"
const int levelHard = 3;    // "SCHLIMMPHASE"

// Weapons.
const int weaponGun = 1;
const int weaponPlunger = 2;
const int weaponSwatter = 3;

// quitState values.
const int quitRunning = 0;
const int quitPhase = 1;
const int quitProgram = 2;
const int quitSlideDone = 4;

// lunchState values.
const int lunchBefore = 0;
const int lunchRunning = 1;
const int lunchOver = 2;    // after the break, or cancelled by a swatted rooster

const Uint32 pressureTickMs = 2000;  // the machine gains one shot of steam this often
const int cloudHiddenAnimation = 10;  // the dust cloud has one animation: selecting 10 hides it

struct DifficultyRow {
  const char* label;
  int spawnBase;      // clock minutes between buses, at least
  int spawnRange;     // plus random mod this
  int visitorsBase;   // visitors per bus: base + random mod extra
  int visitorsExtra;
  float pathFactor;   // climbing legs take this much longer than at the hardest level
};
extern const DifficultyRow difficultyTable[4];  // row 0 unused

// The whole run.
extern Collection* drawList;       // every live actor of the game, in draw order
extern int difficultyLevel;        // 0 while none is chosen
extern unsigned int timeLimit;     // real-time length of a game, ms
extern int score;
extern float gameClock;            // minutes since 07:00
extern int buildLevel;             // floors, 10 = complete
extern int lastBuildMinute;
extern int weapon;
extern int pressure;               // steam for 0..3 gun shots
extern unsigned int nextPressureTick;
extern int viewScroll;             // camera value; every layer's offset derives from it
extern int ladderClaim[ladderCount];  // 0 free, -1 taken by a climber
extern int spawnBase;
extern int spawnRange;

// The game in progress.
extern int savedWeapon;
extern int quitState;
extern int lunchState;             // 0 before the break, 1 during it, 2 after or cancelled
extern int roosterCalled;
extern int nextBusMinute;
extern int nextBalloonMinute;
extern unsigned int busyUntil;
extern unsigned int lastActionTime;
extern int shotX, shotY;           // screen position of this frame's action, -1 none
extern int lastVoice, lastVoiceWeapon;
extern unsigned int gameStart;     // tick count at the start of play

// Scenery instances of the game in progress.
extern BOB* wolkeActor;
extern BOB* mkanoneActor;
extern BOB* mkschlauchActor;
extern BOB* mkpfeifeActor;
extern BOB* muniActor;
