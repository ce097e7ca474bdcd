/*
 * Tests how settings are read, written and kept in a file. readSettingsText turns text into a
 * Settings and a list of complaints, and settingsText writes a Settings back as text.
 * saveSettingsFile and loadSettingsFile move the global keptSettings to and from the file at
 * settingsFilePath. File tests run inside a ConfigHome, which points XDG_CONFIG_HOME at a scratch
 * folder and turns the file on with useSettingsFile, then turns it off again when it ends. Save
 * tests hook beforeSaveStep, which is called before each SaveStep, to kill or disturb a save at a
 * chosen point; load and save problems are checked on captured standard error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "platform/filesave.h"
#include "platform/settings.h"
#include "platform/settingsfile.h"
#include "support/scratchfolder.h"

namespace {

// One row of the table-driven reader test: the text to read, the Settings it must give when read
// into defaults, and whether any complaint is expected.
struct LineCase {
  const char* name;
  const char* text;
  Settings expected;  // from the defaults
  // Only whether the complaint list is empty is checked here; the wording and line numbers of
  // complaints are checked by other tests.
  bool complaint;
};
// Lets gtest print a failing case by its name instead of dumping its fields.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Builds an expected value as defaults with one change applied; the table's lambdas capture
// nothing, so they convert to this plain function pointer.
Settings with(void (*change)(Settings*)) {
  Settings settings;
  change(&settings);
  return settings;
}

// A bad line is skipped while the good lines around it still apply: BadLineAmongGood keeps scale 2
// and sound off and only complains about "scale = x". ScaleAuto and WorldTableNone give the
// defaults without a complaint, the same result as leaving the line out.
const LineCase lineCases[] = {
    {"Empty", "", Settings(), false},
    {"CommentsAndBlanks", "# a comment\n\n   \t\n# scale = 3\n", Settings(), false},
    {"Scale", "scale = 3\n", with([](Settings* s) { s->windowScale = 3; }), false},
    {"ScaleAuto", "scale = auto", Settings(), false},
    {"NoSpacesAndCarriageReturn", "scale=2\r\n", with([](Settings* s) { s->windowScale = 2; }), false},
    {"TrailingComment", "fullscreen = yes  # at the start\n", with([](Settings* s) { s->fullScreen = true; }), false},
    {"OnOffWords", "fill = on\nsound = off\n", with([](Settings* s) { s->fill = true, s->sound = false; }), false},
    {"Volumes", "volume_effects = 0\nvolume_music = 55\n",
     with([](Settings* s) { s->effectsVolume = 0, s->musicVolume = 55; }), false},
    {"WorldTable", "world_table = http://127.0.0.1:8080/\n",
     with([](Settings* s) { s->worldTable = "http://127.0.0.1:8080/"; }), false},
    {"WorldTableHttps", "world_table = https://table.example/x",
     with([](Settings* s) { s->worldTable = "https://table.example/x"; }), false},
    {"WorldTableNone", "world_table =\n", Settings(), false},
    {"WorldTableNotHttp", "world_table = ftp://table.example/\n", Settings(), true},
    {"WorldTableWithoutScheme", "world_table = table.example\n", Settings(), true},
    {"WorldTableWithBlank", "world_table = http://a b/\n", Settings(), true},
    {"LaterLineWins", "scale = 2\nscale = 4\n", with([](Settings* s) { s->windowScale = 4; }), false},
    {"ScaleZero", "scale = 0\n", Settings(), true},
    {"ScaleTooLarge", "scale = 17\n", Settings(), true},
    {"NegativeVolume", "volume_music = -5\n", Settings(), true},
    {"VolumeOver100", "volume_effects = 101\n", Settings(), true},
    {"HugeNumber", "volume_effects = 99999999999999999999\n", Settings(), true},
    {"NotANumber", "scale = two\n", Settings(), true},
    {"NotYesOrNo", "fullscreen = maybe\n", Settings(), true},
    {"EmptyValue", "sound =\n", Settings(), true},
    {"UnknownKey", "colour = blue\n", Settings(), true},
    {"NoEquals", "fullscreen\n", Settings(), true},
    {"Binary", "\x01\x02\xff=\xfe\n", Settings(), true},
    {"BadLineAmongGood", "scale = 2\nscale = x\nsound = no\n",
     with([](Settings* s) { s->windowScale = 2, s->sound = false; }), true},
};

class SettingsLines : public ::testing::TestWithParam<LineCase> {};

// A scratch configuration folder that is XDG_CONFIG_HOME for the life of the object.
class ConfigHome {
 public:
  // The old value is copied into a string, because the pointer getenv returns is not kept across
  // setenv. Members start in declaration order, so folder exists before the constructor body asks
  // for its path.
  ConfigHome() : before(std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "") {
    // Only the variable is set here; no config folder is made, so saving has to make it.
    setenv("XDG_CONFIG_HOME", (folder.path() + "/config").c_str(), 1);
    useSettingsFile(true);
  }
  // The file is turned off before the environment is restored, so tests outside a ConfigHome
  // neither read nor write it.
  ~ConfigHome() {
    useSettingsFile(false);
    setenv("XDG_CONFIG_HOME", before.c_str(), 1);
  }
  ScratchFolder folder;

 private:
  std::string before;
};

// Keeps the file's bytes unchanged in a string, so a comparison with settingsText is byte for
// byte.
std::string fileText(const std::string& path) {
  std::vector<unsigned char> bytes = readWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST_P(SettingsLines, ReadsGoodLinesAndComplainsAboutTheRest) {
  const LineCase& c = GetParam();
  Settings settings;
  std::vector<std::string> complaints;
  readSettingsText(c.text, &settings, &complaints);
  // A mismatch reports only the case name through PrintTo, since the comparison goes through
  // operator== inside EXPECT_TRUE.
  EXPECT_TRUE(c.expected == settings);
  EXPECT_EQ(c.complaint, !complaints.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsLines, ::testing::ValuesIn(lineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(SettingsText, ComplaintNamesTheLine) {
  Settings settings;
  std::vector<std::string> complaints;
  readSettingsText("# fine\nscale = 2\nloudness = 11\n", &settings, &complaints);
  ASSERT_EQ(1u, complaints.size());
  EXPECT_EQ(0u, complaints[0].find("line 3: ")) << complaints[0];
}

TEST(SettingsText, WrittenTextReadsBackTheSame) {
  Settings settings;
  settings.windowScale = 3;
  settings.fullScreen = true;
  settings.fill = true;
  settings.sound = false;
  settings.effectsVolume = 7;
  settings.musicVolume = 0;
  settings.worldTable = "http://127.0.0.1:8080";
  // Both the defaults and a value with every field changed must come back unchanged and without
  // complaints.
  for (const Settings& original : {Settings(), settings}) {
    Settings read;
    read.windowScale = 9;  // every key must be written, so nothing of this survives
    read.effectsVolume = 1;
    read.worldTable = "https://elsewhere.example";
    std::vector<std::string> complaints;
    readSettingsText(settingsText(original), &read, &complaints);
    EXPECT_TRUE(complaints.empty());
    EXPECT_TRUE(original == read);
  }
}

TEST(SettingsFile, SavedChoicesAreReadAtTheNextStart) {
  ConfigHome home;
  // keptSettings is global and shared with other tests, so it is reset before use.
  keptSettings = Settings();
  keptSettings.windowScale = 2;
  keptSettings.fullScreen = true;
  saveSettingsFile();
  // The path is XDG_CONFIG_HOME, then the program's own folder, then settings.conf.
  EXPECT_EQ(home.folder.path() + "/config/feierabendjob/settings.conf", settingsFilePath());
  // Only settings.conf is left in the folder after the save, so no temporary file remains beside
  // it.
  EXPECT_EQ(std::vector<std::string>{"settings.conf"}, namesIn(home.folder.path() + "/config/feierabendjob"));
  // Clearing memory before the load shows that the values come back from the file.
  keptSettings = Settings();
  loadSettingsFile();
  EXPECT_EQ(2, keptSettings.windowScale);
  EXPECT_TRUE(keptSettings.fullScreen);
}

TEST(SettingsFile, FallsBackToHomeDotConfig) {
  ScratchFolder folder;
  // Both variables are saved so they can be put back at the end; a missing HOME is saved as empty.
  std::string config = std::getenv("XDG_CONFIG_HOME"), home = std::getenv("HOME") ? std::getenv("HOME") : "";
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/someone", 1);
  // With XDG_CONFIG_HOME unset, the path is HOME followed by /.config and the same folder and file
  // name.
  EXPECT_EQ("/home/someone/.config/feierabendjob/settings.conf", settingsFilePath());
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

TEST(SettingsFile, DamagedFileGivesDefaultsWhereItIsDamaged) {
  ConfigHome home;
  // This save makes the folders, so writeWholeFile below can overwrite the file.
  keptSettings.windowScale = 2;
  saveSettingsFile();
  // Three lines: a good "sound=no", a line of bytes that form no setting, and "scale=99", which is
  // above the allowed scale.
  writeWholeFile(settingsFilePath(), {'s', 'o', 'u', 'n', 'd', '=', 'n', 'o', '\n', 0xff, 0x00, 0x13, '\n',
                                      's', 'c', 'a', 'l', 'e', '=', '9', '9', '\n'});
  testing::internal::CaptureStderr();
  loadSettingsFile();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(keptSettings.sound);
  // The rejected scale leaves the default, chosenByDesktop, while the good first line still turns
  // sound off.
  EXPECT_EQ(chosenByDesktop, keptSettings.windowScale);
  EXPECT_NE(std::string::npos, err.find("line 2")) << err;
  EXPECT_NE(std::string::npos, err.find("line 3")) << err;
}

// A folder that cannot be made (a file stands in its place): a line on standard error, the
// game goes on with what it has.
TEST(SettingsFile, UnwritableFolderIsReportedAndChangesNothing) {
  // A file named config stands where the configuration folder must be made, so making the folders
  // fails.
  ConfigHome home;
  writeWholeFile(home.folder.path() + "/config", {'x'});
  keptSettings = Settings();
  keptSettings.sound = false;
  testing::internal::CaptureStderr();
  saveSettingsFile();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, err.find("cannot be written")) << err;
  // The failed save leaves the settings in memory as they were.
  EXPECT_FALSE(keptSettings.sound);
  loadSettingsFile();
  // Loading finds no file and leaves everything at the defaults.
  EXPECT_TRUE(keptSettings == Settings());
}

TEST(SettingsFile, UnusedFileIsNeitherReadNorWritten) {
  ConfigHome home;
  keptSettings.windowScale = 3;
  saveSettingsFile();
  // From here on saves and loads do nothing until the file is turned on again.
  useSettingsFile(false);
  keptSettings.windowScale = 2;
  saveSettingsFile();
  keptSettings = Settings();
  loadSettingsFile();
  // With the file off, the load leaves the default scale that was put into memory.
  EXPECT_EQ(chosenByDesktop, keptSettings.windowScale);
  useSettingsFile(true);
  loadSettingsFile();
  // Reading 3 and not 2 shows that the save made while the file was off wrote nothing.
  EXPECT_EQ(3, keptSettings.windowScale);
}

namespace {

// Set only in the forked child, after the fork, so the parent's saves are never killed.
SaveStep stepToDieAt;
// SIGKILL cannot be caught, so the child ends at once without cleanup, partway through the save.
void dieAtChosenStep(SaveStep step) {
  if (step == stepToDieAt) std::raise(SIGKILL);
}

}  // namespace

// A save killed before any of its steps leaves the old settings or the new ones, whole.
TEST(SettingsFile, SaveCutOffLeavesTheOldFileOrTheNew) {
  ConfigHome home;
  Settings oldSettings, newSettings;
  oldSettings.windowScale = 2;
  newSettings.windowScale = 3;
  newSettings.musicVolume = 40;
  // One fork for each SaveStep; the child is killed just before that step runs.
  for (int step = 0; step < saveStepCount; step++) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    // The parent writes the old settings again each round, so every kill starts from the same
    // file.
    keptSettings = oldSettings;
    saveSettingsFile();
    pid_t child = fork();
    if (child == 0) {
      stepToDieAt = static_cast<SaveStep>(step);
      beforeSaveStep = dieAtChosenStep;
      keptSettings = newSettings;
      saveSettingsFile();
      // _exit skips gtest's teardown in the child. Reaching it means the chosen step never came,
      // and the parent's WIFSIGNALED assertion fails.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string text = fileText(settingsFilePath());
    // The new text must be there only if the rename had already run. A kill before the rename step
    // itself leaves the old text; a kill before any later step leaves the new text.
    bool renamed = step > static_cast<int>(SaveStep::rename);
    EXPECT_EQ(settingsText(renamed ? newSettings : oldSettings), text);
  }
}

namespace {

// Bad lines that would make long or unprintable complaints.
struct LongLineCase {
  const char* name;
  std::string text;
  const char* quoteStart;  // the complaint quotes the bad text from here
};
void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

// At 4 MiB, a complaint that copied the whole line would fail the size check by far.
const size_t hugeLine = 4 * 1024 * 1024;
const size_t shortComplaint = 100;  // a few dozen characters of the line, and the words around them

// The first two cases expect the quote to start with a quote mark. The third expects the control
// bytes to appear as '?' inside the quote.
const LongLineCase longLineCases[] = {
    {"LongUnknownKey", std::string(hugeLine, 'k') + " = 1", "\"kkkkkkkkkk"},
    {"LongValue", "scale = " + std::string(hugeLine, '9'), "\"9999999999"},
    {"TerminalControls", "scale = \x1b]2;owned\x07\x1b[2J", "\"?]2;owned?"},
};

class LongBadLines : public ::testing::TestWithParam<LongLineCase> {};

}  // namespace

TEST_P(LongBadLines, AreQuotedShortAndPrintable) {
  const LongLineCase& c = GetParam();
  Settings settings;
  std::vector<std::string> complaints;
  readSettingsText(c.text, &settings, &complaints);
  ASSERT_EQ(1u, complaints.size());
  const std::string& complaint = complaints[0];
  // Fewer than 100 characters in all; on failure, only the first 200 characters are printed.
  EXPECT_LT(complaint.size(), shortComplaint) << complaint.substr(0, 200);
  EXPECT_NE(std::string::npos, complaint.find(c.quoteStart)) << complaint.substr(0, 200);
  // The cast to unsigned char keeps bytes above 0x7f, which are negative as plain char on many
  // platforms, from counting as control characters.
  for (char character : complaint) EXPECT_GE(static_cast<unsigned char>(character), 0x20) << complaint;
  // The bad line leaves every setting at its default.
  EXPECT_TRUE(settings == Settings());
}

INSTANTIATE_TEST_SUITE_P(Lines, LongBadLines, ::testing::ValuesIn(longLineCases),
                         [](const ::testing::TestParamInfo<LongLineCase>& info) { return info.param.name; });

namespace {

// The largest file that is read: Exactly64KiB is read as usual, and one byte more is refused.
const size_t largestFile = 64 * 1024;

// Lines of "sound = no", padded with a comment to exactly `size` bytes.
std::vector<unsigned char> soundOffLines(size_t size) {
  // Each line is 11 bytes, and whole lines are added while another would still fit below size.
  const std::string line = "sound = no\n";
  std::string text;
  while (text.size() + line.size() < size) text += line;
  // For 65536 bytes: 5957 lines make 65527 bytes, and one more line would reach 65538, so room is
  // 9, filled by "#", seven dashes and a newline.
  size_t room = size - text.size();  // 1 to line.size()
  // With room 1 only a newline fits. Otherwise "#", room minus 2 dashes and a newline make exactly
  // room bytes, and the subtraction cannot underflow.
  text += room == 1 ? "\n" : "#" + std::string(room - 2, '-') + "\n";
  return std::vector<unsigned char>(text.begin(), text.end());
}

// What stands where the settings file should be, and what the start makes of it.
struct UnusualFileCase {
  const char* name;
  // Makes whatever stands at the path. A failed ASSERT inside returns from the lambda only; the
  // failure is still recorded.
  std::function<void(const std::string& path)> plant;
  const char* complaint;  // "": read as a settings file
  // Whether the load reads the file's "sound = no" lines.
  bool soundOff;
};
void PrintTo(const UnusualFileCase& c, std::ostream* os) { *os << c.name; }

// A plain read of a FIFO with no writer, or of /dev/zero, would block or never end. The folder and
// the oversized file are refused by kind and by size.
const UnusualFileCase unusualFileCases[] = {
    {"Fifo", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0644)); }, "is not a regular file",
     false},
    {"LinkToDevZero", [](const std::string& path) { ASSERT_EQ(0, symlink("/dev/zero", path.c_str())); },
     "is not a regular file", false},
    {"Folder", [](const std::string& path) { ASSERT_EQ(0, mkdir(path.c_str(), 0755)); }, "is a folder, not a file", false},
    {"LargerThan64KiB", [](const std::string& path) { writeWholeFile(path, soundOffLines(largestFile + 1)); },
     "is larger than 64 KiB", false},
    {"Exactly64KiB", [](const std::string& path) { writeWholeFile(path, soundOffLines(largestFile)); }, "", true},
};

class UnusualSettingsFile : public ::testing::TestWithParam<UnusualFileCase> {};

}  // namespace

// Whatever stands in the file's place, the start goes on at once: a line on standard error and
// the defaults, or the file read as usual.
TEST_P(UnusualSettingsFile, IsReportedInOneLineAndNeverWaitedFor) {
  const UnusualFileCase& c = GetParam();
  ConfigHome home;
  const std::string path = settingsFilePath();
  // The parent folders are made first, because plant creates only the last entry of the path.
  ASSERT_TRUE(makeFolders(path.substr(0, path.rfind('/'))));
  c.plant(path);
  // Set away from the default so that every case, read or refused, has to replace it.
  keptSettings.windowScale = 5;  // whatever the file is, nothing of this survives the load

  testing::internal::CaptureStderr();
  // The load runs on another thread, so a read that blocks can be detected by the timeout below.
  std::future<void> load = std::async(std::launch::async, loadSettingsFile);
  if (load.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "reading " << path << " never returns";
    std::fflush(stdout);
    // The future from std::async would wait for its thread when destroyed, so returning would hang
    // too. stdout is flushed first because _Exit runs no flushing or destructors.
    std::_Exit(1);  // the reading thread cannot be stopped; the test program ends here
  }
  std::string err = testing::internal::GetCapturedStderr();

  if (c.complaint[0]) {
    // The whole of standard error must be exactly this one line.
    EXPECT_EQ(path + ": " + c.complaint + ", defaults used\n", err);
  } else {
    EXPECT_EQ("", err);
  }
  EXPECT_EQ(c.soundOff, !keptSettings.sound);
  // No case's file holds a scale line, so the scale falls back to the default every time.
  EXPECT_EQ(chosenByDesktop, keptSettings.windowScale);
}

INSTANTIATE_TEST_SUITE_P(Places, UnusualSettingsFile, ::testing::ValuesIn(unusualFileCases),
                         [](const ::testing::TestParamInfo<UnusualFileCase>& info) { return info.param.name; });

// A settings file kept elsewhere (as dotfile managers do) and linked in: the game reads it and
// writes the window's size into it there; the link stays a link.
TEST(SettingsFile, LinkedFileIsWrittenWhereItLies) {
  ConfigHome home;
  const std::string path = settingsFilePath();
  const std::string dotfiles = home.folder.path() + "/dotfiles";
  ASSERT_TRUE(makeFolders(path.substr(0, path.rfind('/'))));
  ASSERT_TRUE(makeFolders(dotfiles));
  writeWholeFile(dotfiles + "/feierabendjob.conf", {'f', 'i', 'l', 'l', '=', 'y', 'e', 's', '\n'});
  // The relative target is resolved from the link's own folder: two levels up from the settings
  // folder is the scratch folder, which holds dotfiles.
  ASSERT_EQ(0, symlink("../../dotfiles/feierabendjob.conf", path.c_str()));

  loadSettingsFile();
  EXPECT_TRUE(keptSettings.fill);
  keptSettings.windowScale = 3;
  saveSettingsFile();

  struct stat info;
  // lstat looks at the link itself, not its target, so the link must still be a link after the
  // save.
  ASSERT_EQ(0, lstat(path.c_str(), &info));
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  // The target holds the new text, so the save wrote through the link.
  EXPECT_EQ(settingsText(keptSettings), fileText(dotfiles + "/feierabendjob.conf"));
  // No temporary or backup file is left beside the target.
  EXPECT_EQ(std::vector<std::string>{"feierabendjob.conf"}, namesIn(dotfiles));
}

namespace {

// Moves the configuration folder away before the second folder sync, that of the folder the
// settings' own folder was made in: its sync cannot be done.
int folderSyncs;
void moveConfigAwayAtTheSecondFolderSync(SaveStep step) {
  // Only syncFolder steps are counted. The relative path "config" is taken from the current
  // folder.
  if (step == SaveStep::syncFolder && ++folderSyncs == 2) std::rename("config", "moved");
}

}  // namespace

TEST(SettingsFile, FailedSyncOfAMadeFolderIsReported) {
  ConfigHome home;
  folderSyncs = 0;
  // The hook is taken out right after the save, so later tests save without it.
  beforeSaveStep = moveConfigAwayAtTheSecondFolderSync;
  testing::internal::CaptureStderr();
  saveSettingsFile();
  std::string err = testing::internal::GetCapturedStderr();
  beforeSaveStep = nullptr;
  // The message ends with the system's error text for the folder that disappeared.
  EXPECT_EQ(settingsFilePath() + ": cannot be written (No such file or directory)\n", err);
  // Exactly two folder syncs: the save stops at the one that fails.
  EXPECT_EQ(2, folderSyncs);
}
