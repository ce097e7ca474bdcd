/*
 * Exercises the display layer under SDL's dummy video driver. It checks that toggling full screen
 * twice restores the window while the game's picture `screen` stays the same surface. It also
 * checks that saveScreenshot replaces an older, larger file completely, and that iconifyWindow
 * mutes sound only when it was on. Each test first initialises video if needed and opens the
 * display with default Settings.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include "platform/display.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "support/scratchfolder.h"

namespace {

class DisplayServices : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The subsystem may already be up from an earlier test in the same process, so it is only
    // initialised when it is not.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
    }
    openDisplay(Settings());
    ASSERT_NE(nullptr, screen);
  }
  ScratchFolder folder;
};

// The surface is converted to display format before its pixel is read as a Uint16. pitch is in
// bytes, so it is halved to index 16-bit pixels. The converted copy is freed before returning.
Uint8 redAt(SDL_Surface* surface, int x, int y) {
  SDL_Surface* converted = SDL_DisplayFormat(surface);
  Uint16 pixel = static_cast<Uint16*>(converted->pixels)[y * converted->pitch / 2 + x];
  Uint8 r, g, b;
  SDL_GetRGB(pixel, converted->format, &r, &g, &b);
  SDL_FreeSurface(converted);
  return r;
}

}  // namespace

// The game's picture stays the same surface, whatever the output does.
TEST_F(DisplayServices, ToggleTwiceGivesBackTheWindow) {
  SDL_Surface* picture = screen;
  toggleFullScreen();
  EXPECT_TRUE(displayIsFullScreen());
  ASSERT_NE(nullptr, SDL_GetVideoSurface());
  EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
  EXPECT_EQ(picture, screen);

  toggleFullScreen();
  EXPECT_FALSE(displayIsFullScreen());
  SDL_Surface* window = SDL_GetVideoSurface();
  ASSERT_NE(nullptr, window);
  EXPECT_FALSE(window->flags & SDL_FULLSCREEN);
  EXPECT_EQ(screenWidth, window->w);
  EXPECT_EQ(screenHeight, window->h);
  EXPECT_EQ(picture, screen);
  EXPECT_EQ(screenWidth, screen->w);
  EXPECT_EQ(screenDepth, screen->format->BitsPerPixel);
}

TEST_F(DisplayServices, EachScreenshotReplacesTheLastOne) {
  // The placeholder file is 3,000,000 bytes. A save that wrote over it without truncating would
  // leave it at least that size, which the size check at the end catches.
  writeWholeFile("screenshot.bmp", std::vector<unsigned char>(3000000, 0x42));
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 255));
  saveScreenshot();
  // The second shot is red after a blue one, so a red centre proves the later save is the one on
  // disk.
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 0, 0));
  saveScreenshot();

  SDL_Surface* saved = SDL_LoadBMP("screenshot.bmp");
  ASSERT_NE(nullptr, saved);
  EXPECT_EQ(screenWidth, saved->w);
  EXPECT_EQ(screenHeight, saved->h);
  EXPECT_GT(redAt(saved, 320, 240), 240);
  EXPECT_LT(readWholeFile("screenshot.bmp").size(), 3000000u);  // nothing left of the old one
  SDL_FreeSurface(saved);
}

// soundBefore is the value given to soundOn before iconifying. volumeAfter is the volume every
// channel must then report.
struct IconifyCase {
  int soundBefore;
  int volumeAfter;
};

class Iconify : public DisplayServices, public ::testing::WithParamInterface<IconifyCase> {};

TEST_P(Iconify, MutesEveryChannelOnlyWhenSoundWasOn) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO));
  }
  ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024));
  Mix_AllocateChannels(12);
  // Every channel is set to 77, so a channel left unmuted still reads 77.
  Mix_Volume(-1, 77);
  soundOn = GetParam().soundBefore;

  iconifyWindow();

  // soundOn ends at 0 whether sound was on or already muted.
  EXPECT_EQ(0, soundOn);
  for (int channel = 0; channel < 12; channel++) EXPECT_EQ(GetParam().volumeAfter, Mix_Volume(channel, -1));
  Mix_CloseAudio();
}

// With sound on, the channels drop to 0; with sound already off, they keep 77.
INSTANTIATE_TEST_SUITE_P(Sound, Iconify, ::testing::Values(IconifyCase{1, 0}, IconifyCase{0, 77}),
                         [](const ::testing::TestParamInfo<IconifyCase>& info) {
                           return std::string(info.param.soundBefore ? "SoundOn" : "AlreadyMuted");
                         });
