// The command line. Without arguments the game is played as always; the options record the
// first game of the run, or show or check a recorded one, and set the player's choices for
// this run only (over the settings file's, and never saved).
#pragma once
#include <string>

#include "platform/settings.h"

struct ProgramOptions {
  std::string recordFile;  // --record FILE
  std::string replayFile;  // --replay FILE
  bool check = false;      // --check: replay unseen, as fast as possible, and compare the result
  // The choices of --window, --fullscreen, --scale N, --nosound, --volume-effects N,
  // --volume-music N and --world-table URL, as lines of the settings file.
  std::string choices;
};

// What readOptions leaves to the caller.
const int optionsAccepted = -1;
const int exitAfterHelp = 0;
const int exitBadCommandLine = 2;

// Reads argv into *options. Returns optionsAccepted to go on, or the exit code after --help
// (usage on standard output) or a command line it does not understand (usage on standard error).
int readOptions(int argc, const char* const* argv, ProgramOptions* options);
// The settings of this run: the kept ones with the command line's choices over them.
Settings settingsForThisRun(const Settings& kept, const ProgramOptions& options);
