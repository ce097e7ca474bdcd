// The set-up of a game: the scenery, the hero and the gauge in the draw list, the walkers'
// routes for the level and the state of a fresh working day.
#pragma once

class BOB;

// Loads the scene for the run from the archive (SetUpScene); a scene loaded before is replaced,
// and its hero and gauge leave the draw list with it. Non-zero when anything failed.
int loadScene(const char* directory, const char* archiveName, int soundOn);
// Builds a fresh game at difficultyLevel, its random numbers started from a seed of its own.
void setUpGame();
// Ends the game in the draw list: its actors are destroyed and the list is emptied.
void clearGame();
// Rescales a walker template's climbing path for the level, always from the shared path.
void tuneRouteForLevel(BOB* walker, int level);
