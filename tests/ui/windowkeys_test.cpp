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

// A key the player pressed or let go has the scancode of its place on the keyboard; a release
// SDL makes up when the window loses the keyboard has none.
const Uint8 keyboardScancode = 36;
const Uint8 madeUpScancode = 0;

// Return comes with Alt held in the cases named for Alt+Enter.
SDL_Event keyEvent(Uint8 type, SDLKey key, bool alt = false, Uint8 scancode = keyboardScancode) {
  SDL_Event event = {};
  event.type = type;
  event.key.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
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
    // Presses arrive and no key is held, as on the title menu.
    deliverKeyPresses(true);
    // Sound off, so a sound key shows the volume plan it turns on. Only the sound keys need an
    // audio driver.
    audioPresent = openTestMixer() ? 1 : 0;
    soundOn = 0;
    if (audioPresent) Mix_Volume(-1, 0);
    quitState = quitRunning;
  }
  void TearDown() override {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) closeTestMixer();
    audioPresent = soundOn = 0;
    quitState = quitRunning;
    setWindowKeysFromRecording(false);
    SDL_EventState(SDL_KEYDOWN, SDL_ENABLE);
  }
  bool withoutAudioFor(bool sound) const { return sound && !audioPresent; }
  ScratchFolder folder;
};

class WindowKeys : public WindowKeyScreen, public ::testing::WithParamInterface<WindowKeyCase> {};

}  // namespace

TEST_P(WindowKeys, EachScreenAnswersItsOwnKeys) {
  const WindowKeyCase& c = GetParam();
  bool minimises = c.effect == Effect::minimised || c.effect == Effect::minimisedAndGameOver;
  if (withoutAudioFor(c.effect == Effect::soundOn || minimises)) GTEST_SKIP() << "no audio driver";
  if (c.screen == WindowScreen::play) SDL_EventState(SDL_KEYDOWN, SDL_IGNORE);  // as play has it
  if (minimises) {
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
  if (withoutAudioFor(c.soundOn)) GTEST_SKIP() << "no audio driver";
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
  if (withoutAudioFor(true)) GTEST_SKIP() << "no audio driver";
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

namespace {

// What the player's hands do in one step of an Alt+Enter.
enum class Hands {
  press,        // a press arrives (or SDL's repeat of one)
  release,
  madeUpRelease, // SDL releases the keys held when the window loses the keyboard, as full screen grabs it
  holdBoth,     // the held keys of a frame of play show Enter and Alt down
  pressesOff,   // SDL stops delivering presses, as for play
  queueEmptied, // the game switches presses off and SDL empties the queue: a release goes with it
};

struct KeyStep {
  WindowScreen screen;
  Hands hands;
  SDLKey key;
  bool alt;              // Alt is held with the key
  bool recorded = false; // a key of the recorded game shown to a viewer
};

struct AltEnterCase {
  const char* name;
  std::vector<KeyStep> steps;
  int switches;        // how often the output changed
  bool leavesResults;  // the results screen took a step as its "any key" press
};
void PrintTo(const AltEnterCase& c, std::ostream* os) { *os << c.name; }

const WindowScreen menu = WindowScreen::titleMenu, opening = WindowScreen::opening, play = WindowScreen::play,
                   results = WindowScreen::results;
const KeyStep noPresses = {play, Hands::pressesOff, SDLK_UNKNOWN, false};

KeyStep press(WindowScreen where, SDLKey key, bool alt = false) { return {where, Hands::press, key, alt}; }
KeyStep release(WindowScreen where, SDLKey key, bool alt = false) { return {where, Hands::release, key, alt}; }
KeyStep madeUpRelease(WindowScreen where, SDLKey key, bool alt = false) {
  return {where, Hands::madeUpRelease, key, alt};
}

const AltEnterCase altEnterCases[] = {
    // SDL repeats a held Enter every 30 ms, and every repeat arrives as a press.
    {"HeldOnTheMenu",
     {press(menu, SDLK_LALT), press(menu, SDLK_RETURN, true), press(menu, SDLK_RETURN, true),
      press(menu, SDLK_RETURN, true), release(menu, SDLK_RETURN, true), release(menu, SDLK_LALT)},
     1, false},
    // Pressed before play and held into it: play takes no presses, yet SDL goes on repeating.
    {"HeldFromTheOpeningIntoPlay",
     {press(opening, SDLK_RETURN, true), noPresses, press(play, SDLK_RETURN, true), press(play, SDLK_RETURN, true),
      release(play, SDLK_RETURN, true)},
     1, false},
    // A press counts on the screen where it is made, here one without the switch.
    {"HeldFromTheRevealIntoTheOpening",
     {press(WindowScreen::reveal, SDLK_RETURN, true), press(opening, SDLK_RETURN, true),
      press(opening, SDLK_RETURN, true), release(opening, SDLK_RETURN, true)},
     0, false},
    {"PlayEnterLetGoFirst", {noPresses, release(play, SDLK_RETURN, true), release(play, SDLK_LALT)}, 1, false},
    {"PlayAltLetGoFirst",
     {noPresses, {play, Hands::holdBoth, SDLK_RETURN, true}, release(play, SDLK_LALT), release(play, SDLK_RETURN)},
     1, false},
    {"PlayTwiceAltFirstThenEnterFirst",
     {noPresses, {play, Hands::holdBoth, SDLK_RETURN, true}, release(play, SDLK_LALT), release(play, SDLK_RETURN),
      release(play, SDLK_RETURN, true), release(play, SDLK_LALT)},
     2, false},
    {"PlayEnterAlone", {noPresses, release(play, SDLK_RETURN)}, 0, false},
    // Enter let go just as play starts: its release goes with the emptied queue.
    {"ReleaseDroppedAtThePlaysStart",
     {press(opening, SDLK_RETURN, true), {play, Hands::queueEmptied, SDLK_UNKNOWN, false},
      release(play, SDLK_RETURN, true), release(play, SDLK_LALT)},
     2, false},
    // A recorded Alt+Enter still waiting for its release does not swallow the viewer's.
    {"ViewerBesideARecordedAltEnter",
     {{opening, Hands::press, SDLK_RETURN, true, true}, noPresses,
      release(WindowScreen::viewer, SDLK_RETURN, true)},
     1, false},
    // Alt+Enter on the results switches and stays, like F12; every other key still leaves.
    {"ResultsAltEnterStays",
     {press(results, SDLK_LALT), press(results, SDLK_RETURN, true), press(results, SDLK_RETURN, true),
      release(results, SDLK_RETURN, true), release(results, SDLK_LALT)},
     1, false},
    {"ResultsAltEnterLetGoAltFirst",
     {press(results, SDLK_RALT), press(results, SDLK_RETURN, true), release(results, SDLK_RALT),
      release(results, SDLK_RETURN)},
     1, false},
    {"ResultsAltAloneLeaves", {press(results, SDLK_LALT), press(results, SDLK_LALT), release(results, SDLK_LALT)}, 0,
     true},
    {"ResultsAltWithAnotherKeyLeaves",
     {press(results, SDLK_LALT), press(results, SDLK_x, true), release(results, SDLK_x, true),
      release(results, SDLK_LALT)},
     0, true},
    // The classic SDL on X11: going full screen the window loses the keyboard for a moment, and
    // SDL releases Alt and Enter; the real releases follow when the keys are still held then.
    {"MadeUpReleasesThenTheRealOnes",
     {press(menu, SDLK_LALT), press(menu, SDLK_RETURN, true), madeUpRelease(menu, SDLK_RETURN, true),
      madeUpRelease(menu, SDLK_LALT), release(menu, SDLK_RETURN, true), release(menu, SDLK_LALT)},
     1, false},
    {"MadeUpReleasesOnlyThenTheNextPress",
     {press(menu, SDLK_RETURN, true), madeUpRelease(menu, SDLK_RETURN, true), press(menu, SDLK_RETURN, true),
      release(menu, SDLK_RETURN, true)},
     2, false},
    {"MadeUpReleaseInPlayThenTheRealOne",
     {press(opening, SDLK_RETURN, true), madeUpRelease(opening, SDLK_RETURN, true), noPresses,
      release(play, SDLK_RETURN, true)},
     1, false},
    {"MadeUpReleaseInPlay", {noPresses, madeUpRelease(play, SDLK_RETURN, true)}, 0, false},
    {"ResultsEnterAloneLeaves", {press(results, SDLK_RETURN), release(results, SDLK_RETURN)}, 0, true},
};

class AltEnter : public WindowKeyScreen, public ::testing::WithParamInterface<AltEnterCase> {};

// Whether the results screen leaves on this key event's result, as it decides.
bool resultsLeaveOn(const SDL_Event& event, WindowKeyResult result) {
  return result == WindowKeyResult::heldBackPress || (event.type == SDL_KEYDOWN && result == WindowKeyResult::other);
}

}  // namespace

// One press of Enter with Alt switches full screen once, however long it is held, whichever
// key is let go first, and whatever became of its release.
TEST_P(AltEnter, SwitchesOncePerPress) {
  const AltEnterCase& c = GetParam();
  int switches = 0;
  bool left = false;
  for (const KeyStep& step : c.steps) {
    setWindowKeysFromRecording(step.recorded);
    if (step.hands == Hands::pressesOff) {
      SDL_EventState(SDL_KEYDOWN, SDL_IGNORE);
    } else if (step.hands == Hands::queueEmptied) {
      deliverKeyPresses(false);  // the dummy driver's keyboard holds no key
    } else if (step.hands == Hands::holdBoth) {
      Uint8 keys[SDLK_LAST] = {};
      keys[SDLK_RETURN] = keys[SDLK_LALT] = 1;
      handleHeldWindowKeys(keys, step.screen);
    } else {
      Uint8 scancode = step.hands == Hands::madeUpRelease ? madeUpScancode : keyboardScancode;
      SDL_Event event = keyEvent(step.hands == Hands::press ? SDL_KEYDOWN : SDL_KEYUP, step.key, step.alt, scancode);
      WindowKeyResult result = handleWindowKey(event, step.screen);
      if (result == WindowKeyResult::newScreen) switches++;
      if (step.screen == results && resultsLeaveOn(event, result)) left = true;
    }
  }
  EXPECT_EQ(c.switches, switches);
  EXPECT_EQ(c.switches % 2 == 1, displayIsFullScreen());
  EXPECT_EQ(c.leavesResults, left);
}

INSTANTIATE_TEST_SUITE_P(Hands, AltEnter, ::testing::ValuesIn(altEnterCases),
                         [](const ::testing::TestParamInfo<AltEnterCase>& info) { return info.param.name; });
