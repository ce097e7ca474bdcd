// The game in progress: its loop, the player's controls, hits, the end and the results,
// and the program's cycle around it.
#pragma once
#include <SDL/SDL.h>

#include "platform/settings.h"
#include "shell/replay.h"

// The opening of a game: the picture fades in, then the camera slides to the hero.
const Uint32 fadeInMs = 3000, slideMs = 1000;
// Points at the end of the day: every floor standing, and a bonus for a complete building
// before 18:30.
const int pointsPerFloor = 2000;
const int earlyFinishBonus = 5000;
const float earlyFinishMinute = 690;

// Fade-in, camera slide, start of play and the game loop, until the game ends.
void runGame();
// Derives gameClock from the tick count.
void updateGameClock(Uint32 now);

// Player input, twice per frame.
void handleHeldKeys(Uint32 now);
void handleEvents(Uint32 now);
void selectWeaponCursor();
void toggleWeapon();

// What this frame's action hits, from the front-most actor back.
void hitPass(Uint32 now);
// A voice line index first + random mod bankSize, never the last one with the same weapon.
int pickVoice(int bankSize, int first);

// The end of a game: bonus, fade-out, the score into its table.
void endGame();
// The results screen; leaves quitState 2 (quit) or 4 (back to the menu).
void runResults();

// The archive the program plays with.
const char archiveFolder[] = "./";
const char archiveName[] = "zandor.dat";

// One game from its set-up to the end of its results screen.
void playGame();
// Loading, intro and the endless cycle of menu, game and results, with the player's sound
// choices. Never returns.
[[noreturn]] void runProgramCycle(int audioPresent, const Settings& choices = Settings());
// Loading, then the replay's game shown as show says (no intro, no menu). Never returns.
[[noreturn]] void runReplayProgram(const Replay& replay, ReplayShow show, const Settings& choices = Settings());
