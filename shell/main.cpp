/*
 * Starts the game with the command line's options unless reading them ends the run.
 */
#include "shell/options.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  ProgramOptions options;
  int exitCode = readOptions(argc, argv, &options);
  if (exitCode != optionsAccepted) return exitCode;
  startGame(options);
}
