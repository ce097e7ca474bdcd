/*
 * Tests readOptions, which reads the command line into ProgramOptions and returns optionsAccepted,
 * exitAfterHelp or exitBadCommandLine. It also tests settingsForThisRun, which lays the accepted
 * choices over the kept Settings. Each case builds argv with the program name in front, as a
 * program's main receives it. Standard output and standard error are captured, so each outcome is
 * checked for the stream it writes to. Accepted options must print nothing. Help must start
 * standard output with the usage line. Errors must put the complaint first on standard error and
 * the usage somewhere after it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/options.h"

namespace {

struct OptionsCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  int result;
  ProgramOptions expected;
  // The test prefixes this with the program name and ": " and compares it with the whole first
  // line of standard error.
  const char* complaint;  // the first line on standard error, or "" for none
};
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

// Only the file field is set; everything else keeps its ProgramOptions default.
ProgramOptions recording(const char* file) {
  ProgramOptions options;
  options.recordFile = file;
  return options;
}

ProgramOptions replaying(const char* file, bool check) {
  ProgramOptions options;
  options.replayFile = file;
  options.check = check;
  return options;
}

// For help this must be the very start of standard output (find returns 0). For errors it may
// appear anywhere in standard error.
const char usageStart[] = "Usage: feierabendjob [CHOICES] [--record FILE | --replay FILE [--check] | --help]\n";

class CommandLine : public ::testing::TestWithParam<OptionsCase> {};

// Accepted options are read silently; --help prints the usage on standard output, anything not
// understood says what and prints the usage on standard error.
TEST_P(CommandLine, IsReadOrAnsweredWithTheUsage) {
  const OptionsCase& c = GetParam();
  std::vector<const char*> argv = {"feierabendjob"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  ProgramOptions options;

  // Both streams are captured before the call and collected after it, so output to either stream
  // is caught.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int result = readOptions(static_cast<int>(argv.size()), argv.data(), &options);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();

  // ASSERT stops the test here, so the branches below only check the outcome that actually
  // happened.
  ASSERT_EQ(c.result, result);
  if (result == optionsAccepted) {
    EXPECT_EQ(c.expected.recordFile, options.recordFile);
    EXPECT_EQ(c.expected.replayFile, options.replayFile);
    EXPECT_EQ(c.expected.check, options.check);
    EXPECT_EQ("", out + err);
  } else if (result == exitAfterHelp) {
    EXPECT_EQ(0u, out.find(usageStart)) << out;
    EXPECT_EQ("", err);
  } else {
    // If standard error has no newline, find returns npos and npos + 1 wraps to 0. The substring
    // is then empty and the check fails instead of throwing.
    EXPECT_EQ(std::string("feierabendjob: ") + c.complaint + "\n", err.substr(0, err.find('\n') + 1));
    EXPECT_NE(std::string::npos, err.find(usageStart)) << err;
    EXPECT_EQ("", out);
  }
}

// CheckFirst shows that --check may come before --replay. HelpAfterOthers shows that --help wins
// over earlier valid options. For rejected results the expected ProgramOptions is never compared.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        OptionsCase{"None", {}, optionsAccepted, ProgramOptions(), ""},
        OptionsCase{"Record", {"--record", "a.rep"}, optionsAccepted, recording("a.rep"), ""},
        OptionsCase{"Replay", {"--replay", "a.rep"}, optionsAccepted, replaying("a.rep", false), ""},
        OptionsCase{"Check", {"--replay", "a.rep", "--check"}, optionsAccepted, replaying("a.rep", true), ""},
        OptionsCase{"CheckFirst", {"--check", "--replay", "a.rep"}, optionsAccepted, replaying("a.rep", true), ""},
        OptionsCase{"Help", {"--help"}, exitAfterHelp, ProgramOptions(), ""},
        OptionsCase{"HelpAfterOthers", {"--record", "a.rep", "--help"}, exitAfterHelp, ProgramOptions(), ""},
        OptionsCase{"Unknown", {"--fast"}, exitBadCommandLine, ProgramOptions(), "unknown option --fast"},
        OptionsCase{"PlainWord", {"a.rep"}, exitBadCommandLine, ProgramOptions(), "unknown option a.rep"},
        OptionsCase{"RecordWithoutFile", {"--record"}, exitBadCommandLine, ProgramOptions(), "--record needs a file"},
        OptionsCase{"ReplayWithEmptyFile", {"--replay", ""}, exitBadCommandLine, ProgramOptions(),
                    "--replay needs a file"},
        OptionsCase{"ReplayTwice", {"--replay", "a.rep", "--replay", "b.rep"}, exitBadCommandLine, ProgramOptions(),
                    "--replay given twice"},
        OptionsCase{"RecordAndReplay", {"--record", "a.rep", "--replay", "b.rep"}, exitBadCommandLine,
                    ProgramOptions(), "--record and --replay do not go together"},
        OptionsCase{"CheckAlone", {"--check"}, exitBadCommandLine, ProgramOptions(), "--check needs --replay FILE"},
        OptionsCase{"CheckWhileRecording", {"--record", "a.rep", "--check"}, exitBadCommandLine, ProgramOptions(),
                    "--check needs --replay FILE"},
        OptionsCase{"ScaleWithoutNumber", {"--scale"}, exitBadCommandLine, ProgramOptions(), "--scale needs a number"},
        OptionsCase{"ScaleZero", {"--scale", "0"}, exitBadCommandLine, ProgramOptions(), "--scale does not take 0"},
        OptionsCase{"VolumeOver100", {"--volume-music", "120"}, exitBadCommandLine, ProgramOptions(),
                    "--volume-music does not take 120"},
        OptionsCase{"VolumeWord", {"--volume-effects", "loud"}, exitBadCommandLine, ProgramOptions(),
                    "--volume-effects does not take loud"},
        OptionsCase{"WorldTableWithoutAddress", {"--world-table"}, exitBadCommandLine, ProgramOptions(),
                    "--world-table needs an address"},
        OptionsCase{"WorldTableNotAnAddress", {"--world-table", "table.example"}, exitBadCommandLine,
                    ProgramOptions(), "--world-table does not take table.example"}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

struct ChoiceCase {
  const char* name;
  std::vector<const char*> arguments;
  // These are full Settings, compared whole with ==, so untouched fields must equal the kept ones.
  Settings expected;  // over the kept settings below
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// What the settings file kept: a 3x window, fill mode, quiet music.
Settings keptForTest() {
  Settings kept;
  kept.windowScale = 3;
  kept.fill = true;
  kept.musicVolume = 20;
  return kept;
}

// Starts from the kept settings and applies one change. The cases pass captureless lambdas, which
// convert to this function pointer.
Settings keptWith(void (*change)(Settings*)) {
  Settings settings = keptForTest();
  change(&settings);
  return settings;
}

class CommandLineChoices : public ::testing::TestWithParam<ChoiceCase> {};

}  // namespace

// The command line's choices win over the kept ones for this run; the rest stay as kept.
TEST_P(CommandLineChoices, WinOverTheSettingsFile) {
  const ChoiceCase& c = GetParam();
  std::vector<const char*> argv = {"feierabendjob"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  ProgramOptions options;
  // Every choice case must be accepted first. Only then is the merge with the kept settings
  // compared.
  ASSERT_EQ(optionsAccepted, readOptions(static_cast<int>(argv.size()), argv.data(), &options));
  EXPECT_TRUE(c.expected == settingsForThisRun(keptForTest(), options));
}

// WindowAfterFullScreen expects exactly the kept settings, so a later --window undoes
// --fullscreen. WithAReplay shows that a replay does not block other choices. Volumes 0 and 100
// are accepted as the ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Choices, CommandLineChoices,
    ::testing::Values(
        ChoiceCase{"None", {}, keptForTest()},
        ChoiceCase{"Scale", {"--scale", "2"}, keptWith([](Settings* s) { s->windowScale = 2; })},
        ChoiceCase{"FullScreen", {"--fullscreen"}, keptWith([](Settings* s) { s->fullScreen = true; })},
        ChoiceCase{"WindowAfterFullScreen", {"--fullscreen", "--window"}, keptForTest()},
        ChoiceCase{"NoSound", {"--nosound"}, keptWith([](Settings* s) { s->sound = false; })},
        ChoiceCase{"WorldTable", {"--world-table", "http://127.0.0.1:18200/"},
                   keptWith([](Settings* s) { s->worldTable = "http://127.0.0.1:18200/"; })},
        ChoiceCase{"Volumes", {"--volume-effects", "0", "--volume-music", "100"},
                   keptWith([](Settings* s) { s->effectsVolume = 0, s->musicVolume = 100; })},
        ChoiceCase{"WithAReplay", {"--replay", "a.rep", "--scale", "1"},
                   keptWith([](Settings* s) { s->windowScale = 1; })}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });
