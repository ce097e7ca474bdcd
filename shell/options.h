// The command line. Without arguments the game is played as always; the options record the
// first game of the run, or show or check a recorded one.
#pragma once
#include <string>

struct ProgramOptions {
  std::string recordFile;  // --record FILE
  std::string replayFile;  // --replay FILE
  bool check = false;      // --check: replay unseen, as fast as possible, and compare the result
};

// What readOptions leaves to the caller.
const int optionsAccepted = -1;
const int exitAfterHelp = 0;
const int exitBadCommandLine = 2;

// Reads argv into *options. Returns optionsAccepted to go on, or the exit code after --help
// (usage on standard output) or a command line it does not understand (usage on standard error).
int readOptions(int argc, const char* const* argv, ProgramOptions* options);
