// A player for whole scripted games. After every picture it looks at the site as the picture
// showed it and acts only through the fake platform's held keys and clicks, never by changing
// the game's state, so that a recording of its game holds everything the game needs to be
// played again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/gamewatch.h"

struct PlayPlan {
  bool plunger = false;        // throws the plunger at the visitors on the walkway
  bool swatOfficials = false;  // walks up to the officials on the walkway and swats them
  bool swatRooster = false;    // walks to the 11:30 rooster and swats it
  float gunFromMinute = -1;    // from this game minute on (-1: never) he mans the machine's gun
  int balloonsToBurst = 0;     // with the gun: this many balloons; the ones after may get away
  float climbersFromMinute = -1;  // with the gun: from this minute on (-1: never) the climbers in
                                  // the building too, when the steam is full
  float quitMinute = 0;        // holds Escape from this game minute on; 0: never
};

// The player plays the next game by the plan.
void startScriptedPlayer(const PlayPlan& plan);
// Its look and its moves after a picture (from the fake platform's frame callback).
void playScriptedFrame();

// A whole scripted game: who plays it, at which level, with which seed.
struct ScriptedGame {
  const char* name;
  int level;
  unsigned seed;
  PlayPlan plan;
};

struct RecordedGame {
  GameWatch watch;
  std::vector<uint32_t> frameChecksums;  // of every picture from the set-up to the end of play
};

// Plays the game on the loaded scene under a fresh fake platform (20 ms a picture) and records
// it the way --record does, into replayPath, naming the archive at archivePath.
RecordedGame recordScriptedGame(const ScriptedGame& game, const std::string& replayPath,
                                const std::string& archivePath);
