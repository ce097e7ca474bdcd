#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/filesave.h"
#include "platform/settingsfile.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "support/scratchfolder.h"
#include "support/testaudio.h"
#include "ui/windowkeys.h"

namespace {

// What a window key left behind, beside its result.
enum class Effect { none, fullScreen, soundOn, minimised, minimisedAndGameOver, screenshot };

struct WindowKeyCase {
  const char* name;
  WindowScreen screen;
  Uint8 type;
  SDLKey key;
  WindowKeyResult result;
  Effect effect;
  int musicVolume;  // soundOn: channel 0's volume in the screen's plan
};

std::ostream& operator<<(std::ostream& out, const WindowKeyCase& c) { return out << c.name; }

const WindowKeyCase windowKeyCases[] = {
    {"MenuF11", WindowScreen::titleMenu, SDL_KEYUP, SDLK_F11, WindowKeyResult::handled, Effect::soundOn, MIX_MAX_VOLUME},
    {"MenuF12", WindowScreen::titleMenu, SDL_KEYUP, SDLK_F12, WindowKeyResult::newScreen, Effect::fullScreen, 0},
    {"MenuHome", WindowScreen::titleMenu, SDL_KEYUP, SDLK_HOME, WindowKeyResult::handled, Effect::minimised, 0},
    {"MenuPressF11", WindowScreen::titleMenu, SDL_KEYDOWN, SDLK_F11, WindowKeyResult::handled, Effect::none, 0},
    {"MenuPrint", WindowScreen::titleMenu, SDL_KEYDOWN, SDLK_PRINT, WindowKeyResult::other, Effect::none, 0},
    {"MenuLetter", WindowScreen::titleMenu, SDL_KEYDOWN, SDLK_a, WindowKeyResult::other, Effect::none, 0},
    {"RevealF11", WindowScreen::reveal, SDL_KEYUP, SDLK_F11, WindowKeyResult::other, Effect::none, 0},
    {"RevealF12", WindowScreen::reveal, SDL_KEYUP, SDLK_F12, WindowKeyResult::other, Effect::none, 0},
    {"RevealHome", WindowScreen::reveal, SDL_KEYUP, SDLK_HOME, WindowKeyResult::handled, Effect::minimised, 0},
    {"OpeningF11", WindowScreen::opening, SDL_KEYUP, SDLK_F11, WindowKeyResult::handled, Effect::soundOn, MIX_MAX_VOLUME},
    {"OpeningF12", WindowScreen::opening, SDL_KEYUP, SDLK_F12, WindowKeyResult::newScreen, Effect::fullScreen, 0},
    {"OpeningEscape", WindowScreen::opening, SDL_KEYUP, SDLK_ESCAPE, WindowKeyResult::other, Effect::none, 0},
    {"PlayF11", WindowScreen::play, SDL_KEYUP, SDLK_F11, WindowKeyResult::handled, Effect::soundOn, 32},
    {"PlayHome", WindowScreen::play, SDL_KEYUP, SDLK_HOME, WindowKeyResult::handled, Effect::minimisedAndGameOver, 0},
    {"PlaySpace", WindowScreen::play, SDL_KEYUP, SDLK_SPACE, WindowKeyResult::other, Effect::none, 0},
    {"PlayPrintPressed", WindowScreen::play, SDL_KEYDOWN, SDLK_PRINT, WindowKeyResult::other, Effect::none, 0},
    {"FadeOutF11", WindowScreen::fadeOut, SDL_KEYUP, SDLK_F11, WindowKeyResult::handled, Effect::soundOn, 100},
    {"FadeOutF12", WindowScreen::fadeOut, SDL_KEYUP, SDLK_F12, WindowKeyResult::newScreen, Effect::fullScreen, 0},
    {"ResultsF11", WindowScreen::results, SDL_KEYUP, SDLK_F11, WindowKeyResult::handled, Effect::soundOn, 100},
    {"ResultsPrint", WindowScreen::results, SDL_KEYDOWN, SDLK_PRINT, WindowKeyResult::handled, Effect::screenshot, 0},
    {"ResultsPressHome", WindowScreen::results, SDL_KEYDOWN, SDLK_HOME, WindowKeyResult::handled, Effect::none, 0},
    {"ResultsSpace", WindowScreen::results, SDL_KEYDOWN, SDLK_SPACE, WindowKeyResult::other, Effect::none, 0},
    {"PlayAltEnter", WindowScreen::play, SDL_KEYUP, SDLK_RETURN, WindowKeyResult::newScreen, Effect::fullScreen, 0},
    {"MenuPlainEnter", WindowScreen::titleMenu, SDL_KEYDOWN, SDLK_RETURN, WindowKeyResult::other, Effect::none, 0},
    {"MenuPressAltEnter", WindowScreen::titleMenu, SDL_KEYDOWN, SDLK_RETURN, WindowKeyResult::newScreen,
     Effect::fullScreen, 0},
    {"RevealAltEnter", WindowScreen::reveal, SDL_KEYUP, SDLK_RETURN, WindowKeyResult::other, Effect::none, 0},
    {"RevealPageUp", WindowScreen::reveal, SDL_KEYUP, SDLK_PAGEUP, WindowKeyResult::other, Effect::none, 0},
    {"ViewerF12", WindowScreen::viewer, SDL_KEYUP, SDLK_F12, WindowKeyResult::newScreen, Effect::fullScreen, 0},
    {"ViewerF11", WindowScreen::viewer, SDL_KEYUP, SDLK_F11, WindowKeyResult::handled, Effect::soundOn, 32},
    {"ViewerHome", WindowScreen::viewer, SDL_KEYUP, SDLK_HOME, WindowKeyResult::other, Effect::none, 0},
};

// Return comes with Alt held in the cases named for Alt+Enter.
SDL_Event keyEvent(Uint8 type, SDLKey key, bool alt = false) {
  SDL_Event event = {};
  event.type = type;
  event.key.type = type;
  event.key.keysym.sym = key;
  if (alt) event.key.keysym.mod = KMOD_LALT;
  return event;
}

class WindowKeyScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    }
    openDisplay(Settings());
    ASSERT_NE(nullptr, screen);
    if (!openTestMixer()) GTEST_SKIP() << "no audio driver";
    // Sound off, so a sound key shows the volume plan it turns on.
    audioPresent = 1;
    soundOn = 0;
    Mix_Volume(-1, 0);
    quitState = quitRunning;
  }
  void TearDown() override {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) closeTestMixer();
    audioPresent = soundOn = 0;
    quitState = quitRunning;
  }
  ScratchFolder folder;
};

class WindowKeys : public WindowKeyScreen, public ::testing::WithParamInterface<WindowKeyCase> {};

}  // namespace

TEST_P(WindowKeys, EachScreenAnswersItsOwnKeys) {
  const WindowKeyCase& c = GetParam();
  if (c.effect == Effect::minimised || c.effect == Effect::minimisedAndGameOver) {
    soundOn = 1;  // minimising mutes
    Mix_Volume(-1, MIX_MAX_VOLUME);
  }
  SDL_Event event = keyEvent(c.type, c.key, std::string(c.name).find("AltEnter") != std::string::npos);

  EXPECT_EQ(c.result, handleWindowKey(event, c.screen));

  EXPECT_EQ(c.effect == Effect::fullScreen, displayIsFullScreen());
  EXPECT_EQ(c.effect == Effect::screenshot, fileExists("screenshot.bmp"));
  EXPECT_EQ(c.effect == Effect::minimisedAndGameOver ? quitPhase : quitRunning, quitState);
  if (c.effect == Effect::soundOn) {
    EXPECT_EQ(1, soundOn);
    EXPECT_EQ(c.musicVolume, Mix_Volume(channelMusic, -1));
  } else if (c.effect == Effect::minimised || c.effect == Effect::minimisedAndGameOver) {
    EXPECT_EQ(0, soundOn);
    EXPECT_EQ(0, Mix_Volume(channelMusic, -1));
  } else {
    EXPECT_EQ(0, soundOn);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowKeys, ::testing::ValuesIn(windowKeyCases),
                         [](const ::testing::TestParamInfo<WindowKeyCase>& info) { return info.param.name; });

// During play the screenshot key works while it is held; the results screen takes it as a press.
TEST_F(WindowKeys, PrintHeldSavesTheScreenDuringPlayOnly) {
  Uint8 keys[SDLK_LAST] = {};
  keys[SDLK_PRINT] = 1;
  handleHeldWindowKeys(keys, WindowScreen::results);
  EXPECT_FALSE(fileExists("screenshot.bmp"));
  handleHeldWindowKeys(keys, WindowScreen::play);
  EXPECT_TRUE(fileExists("screenshot.bmp"));
}

namespace {

// The keys of a recorded game, shown to a viewer, and what they may still do.
struct RecordedKeyCase {
  const char* name;
  WindowScreen screen;
  Uint8 type;
  SDLKey key;
  WindowKeyResult result;
  bool soundOn;   // F11 still switches the recorded game's sound on
  bool gameOver;  // Home still ends the recorded game
};
void PrintTo(const RecordedKeyCase& c, std::ostream* os) { *os << c.name; }

class RecordedWindowKeys : public WindowKeyScreen {
 protected:
  void SetUp() override {
    WindowKeyScreen::SetUp();
    setenv("XDG_CONFIG_HOME", (folder.path() + "/config").c_str(), 1);
    useSettingsFile(true);
    setWindowKeysFromRecording(true);
  }
  void TearDown() override {
    setWindowKeysFromRecording(false);
    useSettingsFile(false);
    WindowKeyScreen::TearDown();
  }
};

class RecordedKeys : public RecordedWindowKeys, public ::testing::WithParamInterface<RecordedKeyCase> {};

}  // namespace

// A recorded key leaves the viewer's display, files and settings alone: no full screen, no
// other window size, no screenshot, no settings file; the recorded game still gets its sound
// switched and its end.
TEST_P(RecordedKeys, LeaveTheViewersDisplayAndFilesAlone) {
  const RecordedKeyCase& c = GetParam();
  SDL_Surface* output = SDL_GetVideoSurface();
  int outputWidth = output->w;

  EXPECT_EQ(c.result, handleWindowKey(keyEvent(c.type, c.key), c.screen));
  Uint8 keys[SDLK_LAST] = {};
  keys[c.key] = 1;
  handleHeldWindowKeys(keys, c.screen);

  EXPECT_FALSE(displayIsFullScreen());
  EXPECT_EQ(outputWidth, SDL_GetVideoSurface()->w);
  EXPECT_FALSE(fileExists("screenshot.bmp"));
  EXPECT_FALSE(fileExists(settingsFilePath()));
  EXPECT_EQ(c.soundOn ? 1 : 0, soundOn);
  EXPECT_EQ(c.gameOver ? quitPhase : quitRunning, quitState);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RecordedKeys,
    ::testing::Values(
        RecordedKeyCase{"F12", WindowScreen::play, SDL_KEYUP, SDLK_F12, WindowKeyResult::handled, false, false},
        RecordedKeyCase{"PageDown", WindowScreen::play, SDL_KEYUP, SDLK_PAGEDOWN, WindowKeyResult::handled, false,
                        false},
        RecordedKeyCase{"PrintHeld", WindowScreen::play, SDL_KEYDOWN, SDLK_PRINT, WindowKeyResult::other, false,
                        false},
        RecordedKeyCase{"PrintOnResults", WindowScreen::results, SDL_KEYDOWN, SDLK_PRINT, WindowKeyResult::handled,
                        false, false},
        RecordedKeyCase{"Home", WindowScreen::play, SDL_KEYUP, SDLK_HOME, WindowKeyResult::handled, false, true},
        RecordedKeyCase{"F11", WindowScreen::play, SDL_KEYUP, SDLK_F11, WindowKeyResult::handled, true, false}),
    [](const ::testing::TestParamInfo<RecordedKeyCase>& info) { return info.param.name; });

// The viewer's own keys beside the recorded ones work as in play, for the run.
TEST_F(RecordedWindowKeys, ViewersOwnKeysWorkAsInPlay) {
  EXPECT_EQ(WindowKeyResult::newScreen, handleWindowKey(keyEvent(SDL_KEYUP, SDLK_F12), WindowScreen::viewer));
  EXPECT_TRUE(displayIsFullScreen());
  EXPECT_FALSE(fileExists(settingsFilePath()));
}

// A player's F11, F12 and Alt+Enter switch for the run only: every start without a word from
// the player is windowed with sound on, and what a player wrote into the file stays as written.
TEST_F(RecordedWindowKeys, PlayersSoundAndFullScreenLastForTheRun) {
  setWindowKeysFromRecording(false);
  const std::string path = settingsFilePath();
  const std::string written = "fullscreen = yes\nsound = no\n";
  for (bool fileWritten : {false, true}) {
    SCOPED_TRACE(fileWritten ? "the player's file" : "no file");
    if (fileWritten) {
      ASSERT_TRUE(makeFolders(path.substr(0, path.rfind('/'))));
      writeWholeFile(path, std::vector<unsigned char>(written.begin(), written.end()));
    }
    loadSettingsFile();
    openDisplay(Settings());
    for (int keyPress = 0; keyPress < 2; keyPress++) {
      handleWindowKey(keyEvent(SDL_KEYUP, SDLK_F12), WindowScreen::titleMenu);
      handleWindowKey(keyEvent(SDL_KEYUP, SDLK_F11), WindowScreen::play);
    }
    handleWindowKey(keyEvent(SDL_KEYDOWN, SDLK_RETURN, true), WindowScreen::titleMenu);
    handleWindowKey(keyEvent(SDL_KEYUP, SDLK_RETURN, true), WindowScreen::titleMenu);
    // The run ends in full screen with sound off, each switched more than once on the way.
    ASSERT_TRUE(displayIsFullScreen());
    ASSERT_EQ(0, soundOn);

    if (fileWritten) {
      std::vector<unsigned char> bytes = readWholeFile(path);
      EXPECT_EQ(written, std::string(bytes.begin(), bytes.end()));
    } else {
      EXPECT_FALSE(fileExists(path));
    }
    loadSettingsFile();
    EXPECT_EQ(fileWritten, keptSettings.fullScreen);
    EXPECT_EQ(!fileWritten, keptSettings.sound);
  }
}

// Alt+Enter pressed and let go switches once, whichever key is let go first.
TEST_F(WindowKeyScreen, AltEnterSwitchesOnceWhicheverKeyIsLetGoFirst) {
  for (bool altFirst : {false, true}) {
    SCOPED_TRACE(altFirst ? "Alt let go first" : "Enter let go first");
    openDisplay(Settings());
    EXPECT_EQ(WindowKeyResult::newScreen,
              handleWindowKey(keyEvent(SDL_KEYDOWN, SDLK_RETURN, true), WindowScreen::titleMenu));
    EXPECT_EQ(WindowKeyResult::handled,
              handleWindowKey(keyEvent(SDL_KEYUP, SDLK_RETURN, !altFirst), WindowScreen::titleMenu));
    EXPECT_TRUE(displayIsFullScreen());
    // The next Enter is only Enter.
    EXPECT_EQ(WindowKeyResult::other, handleWindowKey(keyEvent(SDL_KEYUP, SDLK_RETURN), WindowScreen::titleMenu));
  }
}
