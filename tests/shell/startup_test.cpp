/*
 * Tests game start-up in two ways. The first launches the built binary as a child process with
 * SDL's dummy video driver and compares its exit code and captured output. The second calls
 * startGame in-process under a FakePlatformScope and inspects the globals it leaves behind.
 * startGame ends by throwing ProgramExit carrying the exit code, which each in-process test
 * catches. Runs longer than start-up are driven by a frame callback installed with
 * setFrameCallback, which ends the run through platformExit. Each test works inside a
 * ScratchFolder, where relative paths such as out.txt and HISCORE.DAT resolve.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/display.h"
#include "platform/platform.h"
#include "platform/settingsfile.h"
#include "shell/builtin_art.h"
#include "shell/startup.h"
#include "support/fakeplatform.h"
#include "support/scratchfolder.h"
#include "support/testarchive.h"
#include "ui/windowkeys.h"

namespace {

// Pulls the whole file through rdbuf into a string. A file that cannot be opened yields an empty
// string.
std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct RunResult {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the game in the current folder with the given extra environment.
RunResult runGameBinary(const std::string& environment) {
  // Unsetting DISPLAY and forcing the dummy video driver means no window system is needed. The
  // environment is spliced in unquoted, so it may hold several NAME=value words. Both output
  // streams go to files in the current folder and are read back after the child ends.
  std::string command = "env -u DISPLAY SDL_VIDEODRIVER=dummy " + environment + " '" +
                        FEIERABENDJOB_BINARY + "' >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. A child ended by a signal is reported as
  // -1, which fails any expected exit code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText("out.txt"), readText("err.txt")};
}

// The exact stderr text when the archive is missing from the current folder; any sound message is
// printed before it.
const char archiveMessage[] = "Couldn't open './zandor.dat'!\n";
// The exact and only stdout text of a run that ends for want of the archive.
const char fullScreenHint[] = "\n *Use F12 to toggle fullscreen mode.*\n\n";

}  // namespace

// name becomes the test-name suffix, environment is passed to runGameBinary, and soundMessage is
// the expected stderr prefix, which is empty when the device opens.
struct AudioCase {
  const char* name;
  const char* environment;
  const char* soundMessage;
};

class StartUpBinary : public ::testing::TestWithParam<AudioCase> {};

TEST_P(StartUpBinary, WithoutArchiveEndsWithCodeOneAfterTheHint) {
  ScratchFolder folder;
  RunResult result = runGameBinary(GetParam().environment);
  EXPECT_EQ(1, result.exitCode);
  EXPECT_EQ(fullScreenHint, result.out);
  // stderr must be the sound message followed by the archive message, so the sound check has to
  // happen before the archive is opened.
  EXPECT_EQ(std::string(GetParam().soundMessage) + archiveMessage, result.err);
  EXPECT_FALSE(fileExists("HISCORE.DAT"));  // loading never writes
}

// The lambda names each instance from AudioCase::name, giving the suffixes WorkingDevice and
// NoDevice.
INSTANTIATE_TEST_SUITE_P(
    Audio, StartUpBinary,
    ::testing::Values(
        AudioCase{"WorkingDevice", "SDL_AUDIODRIVER=dummy", ""},
        // SDL 1.2 starts its audio subsystem even without a device; the mixer then refuses.
        AudioCase{"NoDevice", "SDL_AUDIODRIVER=nosuchdevice",
                  "No active sound device found. Switching off sound FX...\n\n"}),
    [](const ::testing::TestParamInfo<AudioCase>& info) { return info.param.name; });

TEST(StartUp, BringsUpWindowPicturesCursorsAndMixerBeforeTheCycle) {
  ScratchFolder folder;
  FakePlatformScope platform;
  int exitCode = -1;
  try {
    startGame();
  } catch (const ProgramExit& exit) {
    exitCode = exit.code;
  }
  EXPECT_EQ(1, exitCode);  // no archive here
  // Exactly one message may be shown, so nothing else on the start-up path may complain.
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(archiveMessage, shownMessages()[0]);

  ASSERT_NE(nullptr, screen);
  EXPECT_EQ(screenWidth, screen->w);
  EXPECT_EQ(screenHeight, screen->h);
  // A 16-bit window of the fixed screen size, not full screen.
  EXPECT_EQ(16, screen->format->BitsPerPixel);
  EXPECT_FALSE(displayIsFullScreen());

  ASSERT_NE(nullptr, logoSurface);
  EXPECT_EQ(logoWidth, logoSurface->w);
  EXPECT_EQ(logoHeight, logoSurface->h);
  EXPECT_TRUE(logoSurface->flags & SDL_SRCCOLORKEY);
  // The colour key is a palette index; looking it up in the palette checks that the magenta
  // 252,0,252 entry was chosen, whatever its index.
  SDL_Color key = logoSurface->format->palette->colors[logoSurface->format->colorkey];
  EXPECT_EQ(252, key.r);
  EXPECT_EQ(0, key.g);
  EXPECT_EQ(252, key.b);
  ASSERT_NE(nullptr, iconSurface);
  EXPECT_EQ(iconSize, iconSurface->w);
  EXPECT_EQ(8, iconSurface->format->BitsPerPixel);
  EXPECT_EQ(0, logoVisible);

  char* caption = nullptr;
  char* icon = nullptr;
  // Reads back the window title and the icon title that start-up set.
  SDL_WM_GetCaption(&caption, &icon);
  EXPECT_STREQ("100% Feierabendjob", caption);
  EXPECT_STREQ("Feierabendjob", icon);
  int delay = 0, interval = 0;
  SDL_GetKeyRepeat(&delay, &interval);
  EXPECT_EQ(500, delay);
  EXPECT_EQ(30, interval);
  // Passing -1 only queries the setting; 1 means Unicode translation is on.
  EXPECT_EQ(1, SDL_EnableUNICODE(-1));
  EXPECT_NE(nullptr, cursorSwatter);
  EXPECT_NE(nullptr, cursorCrosshair);

  EXPECT_EQ(1, audioPresent);
  EXPECT_EQ(1, soundOn);
  // -1 only queries the channel count, leaving it unchanged.
  EXPECT_EQ(12, Mix_AllocateChannels(-1));
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns 1 only while audio is open, so the mixer must already be running before
  // the cycle fails.
  ASSERT_EQ(1, Mix_QuerySpec(&frequency, &format, &channels));
  EXPECT_EQ(22050, frequency);
  EXPECT_EQ(AUDIO_S16LSB, format);
  EXPECT_EQ(2, channels);
  // Closes the mixer so that later tests can open it afresh.
  Mix_CloseAudio();
}

namespace {

// Callbacks ignore frames 0 to 19 so that start-up has finished before they act.
const int framesIntoTheRun = 20;

// Only the type and the key symbol are set; everything else stays zero.
SDL_Event keyRelease(SDLKey key) {
  SDL_Event event = {};
  event.type = event.key.type = SDL_KEYUP;
  event.key.keysym.sym = key;
  return event;
}

// The first run: the player switches to full screen and sounds off on the title menu, and the
// run ends so.
void endInFullScreenWithoutSound(int frame) {
  if (frame < framesIntoTheRun) return;
  ASSERT_EQ(1, audioPresent);
  // Releasing F12 and then F11 on the title menu; the assertions below confirm they turned on full
  // screen and turned off sound.
  handleWindowKey(keyRelease(SDLK_F12), WindowScreen::titleMenu);
  handleWindowKey(keyRelease(SDLK_F11), WindowScreen::titleMenu);
  ASSERT_TRUE(displayIsFullScreen());
  ASSERT_EQ(0, soundOn);
  // Ends the run with code 0, which runTheGame expects from its ProgramExit.
  platformExit(0);
}

// Written by the second run's callback. The test presets them to the opposite of the expected
// values, so a callback that never fires fails the test.
bool startedInFullScreen, startedWithSound;
void noteHowTheRunStarted(int frame) {
  if (frame < framesIntoTheRun) return;
  startedInFullScreen = displayIsFullScreen();
  startedWithSound = soundOn != 0;
  platformExit(0);
}

// Starts the game in the current folder until the frame callback ends it.
void runTheGame(void (*callback)(int frameNumber)) {
  FakePlatformScope platform;
  setFrameStep(20);
  setFrameCallback(callback);
  try {
    startGame();
  } catch (const ProgramExit& exit) {
    // Any exit other than the callback's platformExit(0), such as the missing-archive exit 1,
    // fails here.
    EXPECT_EQ(0, exit.code);
  }
  setFrameCallback(nullptr);
  Mix_CloseAudio();
  // The next start makes its own; the game never frees them, having only the one start.
  SDL_FreeSurface(logoSurface);
  SDL_FreeSurface(iconSurface);
  // Cleared so the next start does not see pointers to surfaces that were just freed.
  logoSurface = iconSurface = nullptr;
}

}  // namespace

// Full screen and sound off last for the run they were chosen in: without a settings file the
// player wrote and without switches, the next start is windowed with sound on.
TEST(StartUp, NextStartIsWindowedWithSoundAfterARunEndedInFullScreenWithoutSound) {
  // An overwrite flag of 0 keeps any audio driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a sound device that always opens
  ScratchFolder folder;
  ASSERT_TRUE(writeTestArchive(folder.path() + "/"));
  // Saves the caller's value, or an empty string when it is unset, for restoring at the end.
  std::string config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  // Settings are looked up under the scratch folder, so any settings file of the user is neither
  // read nor written.
  setenv("XDG_CONFIG_HOME", (folder.path() + "/config").c_str(), 1);

  runTheGame(endInFullScreenWithoutSound);
  startedInFullScreen = true;
  startedWithSound = false;
  runTheGame(noteHowTheRunStarted);

  EXPECT_FALSE(startedInFullScreen);
  EXPECT_TRUE(startedWithSound);
  // No settings file may have been written by either run.
  EXPECT_FALSE(fileExists(settingsFilePath()));
  useSettingsFile(false);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

TEST(MakeIndexedSurface, CopiesRowsToPitchAlignedRowsAndSetsThePalette) {
  const int width = 5, height = 3;  // rows are padded to a pitch of 8
  Uint8 pixels[width * height];
  // Distinct values 10 to 24, so a row copied to the wrong offset shows as a mismatch.
  for (int i = 0; i < width * height; i++) pixels[i] = static_cast<Uint8>(10 + i);
  Uint8 palette[paletteBytes];
  // Bytes i*7+1, wrapping at 256, so each palette entry's three channels differ.
  for (int i = 0; i < paletteBytes; i++) palette[i] = static_cast<Uint8>(i * 7 + 1);

  SDL_Surface* surface = makeIndexedSurface(width, height, palette, pixels);

  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(8, surface->format->BitsPerPixel);
  EXPECT_EQ(0u, surface->format->Rmask);
  // The pitch must exceed the width for the pitch-aligned indexing below to be tested.
  ASSERT_GT(surface->pitch, width);
  const Uint8* stored = static_cast<const Uint8*>(surface->pixels);
  for (int y = 0; y < height; y++) {
    // Pixel (x, y) is expected at y*pitch+x. For example, row 1, column 0 sits at offset 8 and
    // holds pixels[5], which is 15.
    for (int x = 0; x < width; x++) EXPECT_EQ(pixels[y * width + x], stored[y * surface->pitch + x]);
  }
  ASSERT_EQ(256, surface->format->palette->ncolors);
  for (int i = 0; i < 256; i++) {
    SDL_Color colour = surface->format->palette->colors[i];
    // Entry i takes three consecutive bytes in red, green, blue order.
    EXPECT_EQ(palette[i * 3], colour.r) << i;
    EXPECT_EQ(palette[i * 3 + 1], colour.g) << i;
    EXPECT_EQ(palette[i * 3 + 2], colour.b) << i;
  }
  SDL_FreeSurface(surface);
}
