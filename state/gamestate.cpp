/*
 * Defines the shared globals that the state header declares, with the values they hold before any
 * game set-up, and the difficulty table.
 */
#include "state/gamestate.h"


// Row 0 is never chosen; it has the easiest row's numbers so that no division by its range fails.
const DifficultyRow difficultyTable[4] = {{"", 60, 40, 3, 2, 2.0f},
                                          {"SCHLAPPSTUFE", 60, 40, 3, 2, 2.0f},
                                          {"NORMALPROZESS", 40, 30, 4, 2, 1.5f},
                                          {"SCHLIMMPHASE", 30, 15, 5, 3, 1.0f}};

// Stays null until the game set-up creates the list.
Collection* drawList = nullptr;
int difficultyLevel = 0;
// A game lasts one working day until something sets another limit.
unsigned int timeLimit = workingDayMs;
int score = 0;
float gameClock = 0;
int buildLevel = 0;
int lastBuildMinute = 0;
int weapon = weaponSwatter;
int pressure = 0;
unsigned int nextPressureTick = 0;
int viewScroll = 0;
// Every ladder starts free.
int ladderClaim[ladderCount] = {};
int spawnBase = 0;
int spawnRange = 0;

int savedWeapon = 0;
int quitState = quitRunning;
int lunchState = 0;
int roosterCalled = 0;
int nextBusMinute = 0;
int nextBalloonMinute = 0;
unsigned int busyUntil = 0;
unsigned int lastActionTime = 0;
int shotX = -1, shotY = -1;
int lastVoice = -1, lastVoiceWeapon = -1;
unsigned int gameStart = 0;

BOB* wolkeActor = nullptr;
BOB* mkanoneActor = nullptr;
BOB* mkschlauchActor = nullptr;
BOB* mkpfeifeActor = nullptr;
BOB* muniActor = nullptr;
