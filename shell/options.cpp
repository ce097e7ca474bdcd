#include "shell/options.h"

#include <cstdio>
#include <cstring>

namespace {

const char usage[] =
    "Usage: feierabendjob [--record FILE | --replay FILE [--check] | --help]\n"
    "\n"
    "Without options the game is played.\n"
    "  --record FILE          play, and keep the first game of the run in FILE\n"
    "  --replay FILE          show the game kept in FILE at its own pace, then its\n"
    "                         results; Escape stops it, F11 and F12 work as in play;\n"
    "                         the high scores stay as they are\n"
    "  --replay FILE --check  replay it unseen, as fast as possible; print\n"
    "                         \"score S floors F level L\" and exit 0 when that is the\n"
    "                         recorded result, 1 when it is not\n"
    "  --help                 show this text\n";

int refuse(const char* program, const char* what, const char* argument) {
  std::fprintf(stderr, "%s: %s%s\n\n%s", program, what, argument, usage);
  return exitBadCommandLine;
}

// Where the file of an option that takes one goes; null for any other option.
std::string* fileOf(const char* option, ProgramOptions* options) {
  if (std::strcmp(option, "--record") == 0) return &options->recordFile;
  if (std::strcmp(option, "--replay") == 0) return &options->replayFile;
  return nullptr;
}

}  // namespace

int readOptions(int argc, const char* const* argv, ProgramOptions* options) {
  const char* program = argc > 0 ? argv[0] : "feierabendjob";
  for (int i = 1; i < argc; i++) {
    const char* option = argv[i];
    if (std::strcmp(option, "--help") == 0) {
      std::fputs(usage, stdout);
      return exitAfterHelp;
    }
    if (std::strcmp(option, "--check") == 0) {
      options->check = true;
      continue;
    }
    std::string* file = fileOf(option, options);
    if (!file) return refuse(program, "unknown option ", option);
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return refuse(program, option, " needs a file");
    if (!file->empty()) return refuse(program, option, " given twice");
    *file = argv[++i];
  }
  if (!options->recordFile.empty() && !options->replayFile.empty())
    return refuse(program, "--record and --replay ", "do not go together");
  if (options->check && options->replayFile.empty()) return refuse(program, "--check ", "needs --replay FILE");
  return optionsAccepted;
}
