/*
 * Reads the command line into ProgramOptions and lays its choices over the settings. Each choice
 * becomes a settings-file line; it is checked by reading it into a scratch Settings and then
 * appended to options->choices. settingsForThisRun later reads those lines over the kept settings
 * the same way. --record and --replay take one file each and exclude each other, and --check needs
 * --replay. Any error prints a message and the usage to standard error and returns
 * exitBadCommandLine.
 */
#include "shell/options.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char usage[] =
    "Usage: feierabendjob [CHOICES] [--record FILE | --replay FILE [--check] | --help]\n"
    "\n"
    "Without options the game is played.\n"
    "  --record FILE          play, and keep the first game of the run in FILE\n"
    "  --replay FILE          show the game kept in FILE at its own pace, then its\n"
    "                         results; Escape stops it, F11, F12 and the window's\n"
    "                         size keys work as in play; the high scores stay as\n"
    "                         they are, and the recorded keys leave the window,\n"
    "                         the files and the settings alone\n"
    "  --replay FILE --check  replay it unseen, as fast as possible; print\n"
    "                         \"score S floors F level L\" and exit 0 when that is the\n"
    "                         recorded result, 1 when it is not; writes no file\n"
    "  --help                 show this text\n"
    "\n"
    "Choices for this run, over those kept in the settings file (not saved):\n"
    "  --window               start in a window\n"
    "  --fullscreen           start in full screen\n"
    "  --scale N              the window is the picture times N (1 to 16, at most\n"
    "                         what fits the desktop)\n"
    "  --nosound              start with the sound off (F11 turns it on)\n"
    "  --volume-effects N     volume of the sound effects and voices, 0 to 100\n"
    "  --volume-music N       volume of the music, 0 to 100\n"
    "  --world-table URL      send every game's recording to the world table at URL\n"
    "                         (http://... or https://...); a game that cannot be\n"
    "                         sent waits in the folder outbox for the next start\n"
    "\n"
    "The settings file is ${XDG_CONFIG_HOME:-$HOME/.config}/feierabendjob/settings.conf.\n";

struct ChoiceOption {
  const char* option;
  const char* line;  // the settings line it stands for; a value follows when it ends in '='
  // Named in the refusal when the value is missing, as in "--world-table needs an address".
  const char* value = "a number";  // what that value is
};

const ChoiceOption choiceOptions[] = {
    {"--window", "fullscreen = no"},     {"--fullscreen", "fullscreen = yes"},
    {"--scale", "scale ="},              {"--nosound", "sound = no"},
    {"--volume-effects", "volume_effects ="}, {"--volume-music", "volume_music ="},
    {"--world-table", "world_table =", "an address"},
};

// program, what and argument are printed with no space between what and argument, so callers put
// the spaces in themselves.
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

const ChoiceOption* choiceOf(const char* option) {
  for (const ChoiceOption& choice : choiceOptions) {
    if (std::strcmp(option, choice.option) == 0) return &choice;
  }
  return nullptr;
}

// A line ending in '=' takes the next argument as its value; every line in the table is non-empty,
// so the last index is in range.
bool takesValue(const ChoiceOption& choice) { return choice.line[std::strlen(choice.line) - 1] == '='; }

// The choice's line is read as the settings file would read it, so the two take the same values.
bool isReadable(const std::string& line) {
  // A scratch Settings keeps a bad value away from real settings; only the complaints matter here.
  Settings scratch;
  std::vector<std::string> complaints;
  readSettingsText(line, &scratch, &complaints);
  return complaints.empty();
}

}  // namespace

int readOptions(int argc, const char* const* argv, ProgramOptions* options) {
  // With no argv[0] the game's own name is used in messages.
  const char* program = argc > 0 ? argv[0] : "feierabendjob";
  for (int i = 1; i < argc; i++) {
    const char* option = argv[i];
    // --help ends the run wherever it stands, but an error earlier in argv returns first.
    if (std::strcmp(option, "--help") == 0) {
      std::fputs(usage, stdout);
      return exitAfterHelp;
    }
    // --check is only noted here; its need for --replay is checked after the loop, so the two can
    // come in either order.
    if (std::strcmp(option, "--check") == 0) {
      options->check = true;
      continue;
    }
    if (const ChoiceOption* choice = choiceOf(option)) {
      std::string line = choice->line;
      if (takesValue(*choice)) {
        // Example: --scale as the last argument is refused with "--scale needs a number".
        if (i + 1 >= argc) return refuse(program, option, (std::string(" needs ") + choice->value).c_str());
        // Example: --scale 3 becomes the line "scale = 3".
        line += std::string(" ") + argv[++i];
        if (!isReadable(line)) return refuse(program, option, (std::string(" does not take ") + argv[i]).c_str());
      }
      // A repeated choice appends a second line rather than replacing the first.
      options->choices += line + "\n";
      continue;
    }
    std::string* file = fileOf(option, options);
    if (!file) return refuse(program, "unknown option ", option);
    // An empty file name would look like no file at all to the checks below, so it is refused as
    // missing.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return refuse(program, option, " needs a file");
    // A second --record or --replay is refused rather than replacing the first file.
    if (!file->empty()) return refuse(program, option, " given twice");
    *file = argv[++i];
  }
  // Checked only after the loop, so the order of the two options does not matter.
  if (!options->recordFile.empty() && !options->replayFile.empty())
    return refuse(program, "--record and --replay ", "do not go together");
  if (options->check && options->replayFile.empty()) return refuse(program, "--check ", "needs --replay FILE");
  return optionsAccepted;
}

Settings settingsForThisRun(const Settings& kept, const ProgramOptions& options) {
  Settings settings = kept;
  std::vector<std::string> complaints;  // none: readOptions let only readable lines through
  readSettingsText(options.choices, &settings, &complaints);
  return settings;
}
