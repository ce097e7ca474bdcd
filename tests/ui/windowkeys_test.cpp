#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <ostream>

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
};

SDL_Event keyEvent(Uint8 type, SDLKey key) {
  SDL_Event event = {};
  event.type = type;
  event.key.type = type;
  event.key.keysym.sym = key;
  return event;
}

class WindowKeys : public ::testing::TestWithParam<WindowKeyCase> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    }
    screen = SDL_SetVideoMode(screenWidth, screenHeight, screenDepth, SDL_HWPALETTE);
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

}  // namespace

TEST_P(WindowKeys, EachScreenAnswersItsOwnKeys) {
  const WindowKeyCase& c = GetParam();
  if (c.effect == Effect::minimised || c.effect == Effect::minimisedAndGameOver) {
    soundOn = 1;  // minimising mutes
    Mix_Volume(-1, MIX_MAX_VOLUME);
  }
  SDL_Event event = keyEvent(c.type, c.key);

  EXPECT_EQ(c.result, handleWindowKey(event, c.screen));

  EXPECT_EQ(c.effect == Effect::fullScreen, (screen->flags & SDL_FULLSCREEN) != 0);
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
