#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/filesave.h"
#include "platform/settings.h"
#include "platform/settingsfile.h"
#include "support/scratchfolder.h"

namespace {

struct LineCase {
  const char* name;
  const char* text;
  Settings expected;  // from the defaults
  bool complaint;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

Settings with(void (*change)(Settings*)) {
  Settings settings;
  change(&settings);
  return settings;
}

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
  ConfigHome() : before(std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "") {
    setenv("XDG_CONFIG_HOME", (folder.path() + "/config").c_str(), 1);
    useSettingsFile(true);
  }
  ~ConfigHome() {
    useSettingsFile(false);
    setenv("XDG_CONFIG_HOME", before.c_str(), 1);
  }
  ScratchFolder folder;

 private:
  std::string before;
};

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
  keptSettings = Settings();
  keptSettings.windowScale = 2;
  keptSettings.fullScreen = true;
  saveSettingsFile();
  EXPECT_EQ(home.folder.path() + "/config/feierabendjob/settings.conf", settingsFilePath());
  EXPECT_FALSE(fileExists(settingsFilePath() + ".tmp"));
  keptSettings = Settings();
  loadSettingsFile();
  EXPECT_EQ(2, keptSettings.windowScale);
  EXPECT_TRUE(keptSettings.fullScreen);
}

TEST(SettingsFile, FallsBackToHomeDotConfig) {
  ScratchFolder folder;
  std::string config = std::getenv("XDG_CONFIG_HOME"), home = std::getenv("HOME") ? std::getenv("HOME") : "";
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ("/home/someone/.config/feierabendjob/settings.conf", settingsFilePath());
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

TEST(SettingsFile, DamagedFileGivesDefaultsWhereItIsDamaged) {
  ConfigHome home;
  keptSettings.windowScale = 2;
  saveSettingsFile();
  writeWholeFile(settingsFilePath(), {'s', 'o', 'u', 'n', 'd', '=', 'n', 'o', '\n', 0xff, 0x00, 0x13, '\n',
                                      's', 'c', 'a', 'l', 'e', '=', '9', '9', '\n'});
  testing::internal::CaptureStderr();
  loadSettingsFile();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(keptSettings.sound);
  EXPECT_EQ(chosenByDesktop, keptSettings.windowScale);
  EXPECT_NE(std::string::npos, err.find("line 2")) << err;
  EXPECT_NE(std::string::npos, err.find("line 3")) << err;
}

// A folder that cannot be made (a file stands in its place): a line on standard error, the
// game goes on with what it has.
TEST(SettingsFile, UnwritableFolderIsReportedAndChangesNothing) {
  ConfigHome home;
  writeWholeFile(home.folder.path() + "/config", {'x'});
  keptSettings = Settings();
  keptSettings.sound = false;
  testing::internal::CaptureStderr();
  saveSettingsFile();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, err.find("cannot be written")) << err;
  EXPECT_FALSE(keptSettings.sound);
  loadSettingsFile();
  EXPECT_TRUE(keptSettings == Settings());
}

TEST(SettingsFile, UnusedFileIsNeitherReadNorWritten) {
  ConfigHome home;
  keptSettings.windowScale = 3;
  saveSettingsFile();
  useSettingsFile(false);
  keptSettings.windowScale = 2;
  saveSettingsFile();
  keptSettings = Settings();
  loadSettingsFile();
  EXPECT_EQ(chosenByDesktop, keptSettings.windowScale);
  useSettingsFile(true);
  loadSettingsFile();
  EXPECT_EQ(3, keptSettings.windowScale);
}

namespace {

SaveStep stepToDieAt;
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
  for (int step = 0; step < saveStepCount; step++) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    keptSettings = oldSettings;
    saveSettingsFile();
    pid_t child = fork();
    if (child == 0) {
      stepToDieAt = static_cast<SaveStep>(step);
      beforeSaveStep = dieAtChosenStep;
      keptSettings = newSettings;
      saveSettingsFile();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string text = fileText(settingsFilePath());
    bool renamed = step > static_cast<int>(SaveStep::rename);
    EXPECT_EQ(settingsText(renamed ? newSettings : oldSettings), text);
  }
}
