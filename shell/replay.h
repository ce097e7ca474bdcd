// Recorded games in the program: every game played is recorded in memory; --record keeps the
// first game of the run in a file, a world table gets every game, --replay shows a recorded game
// again in the window, and --replay --check plays it through unseen and compares its result with
// the recorded one.
#pragma once
#include <string>

#include "platform/replayfile.h"

enum class ReplayShow {
  inWindow,  // at the recorded pace, then the results screen; the viewer's Escape stops it
  check,     // as fast as possible; prints the result and ends the program with 0 when it matches
};

// --record: the first game of the run goes into path. archivePath is the archive it is played
// with, whose checksum the replay keeps.
void recordFirstGame(const std::string& path, const std::string& archivePath);
// The player chose a world table at url: every game of the run goes to its outbox (beside the
// high scores), and what waits there from earlier runs is sent now.
void sendPlayedGamesTo(const std::string& url, const std::string& archivePath);
// The program cycle calls this right before a game's set-up: the game's recording starts.
void gameAboutToBeSetUp();

// Reads the replay and makes sure this game can play it (the same archive, a name that fits):
// false, with the whole message, when it cannot.
bool loadReplay(const std::string& path, const std::string& archivePath, Replay* replay, std::string* error);
// Plays the replay's game on the loaded scene, from its set-up on, as show says; ends the program.
[[noreturn]] void playReplay(const Replay& replay, ReplayShow show);
