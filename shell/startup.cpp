/*
 * Sets up the platform in a fixed order, which startGame keeps. A check first switches to dummy
 * drivers and terminal-only messages, and any replay is read and checked before a window exists.
 * Then come the settings (not read for a check), video, the audio probe, the window's pictures,
 * icon and cursors, and the mixer. The probe sets audioPresent and soundOn together, and
 * startMixer clears both when the mixer cannot open. Finally a replay is handed over, or a played
 * game's world table is opened before the program cycle starts.
 */
#include "shell/startup.h"

#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/builtin_art.h"
#include "shell/game.h"
#include "platform/cursors.h"
#include "platform/display.h"
#include "platform/displaymode.h"
#include "platform/errorbox.h"
#include "platform/platform.h"
#include "platform/settingsfile.h"

namespace {

const char noSoundAtProbe[] = "\nNo active sound device found. Switching off sound FX...\n";
const char noSoundAtMixer[] = "No active sound device found. Switching off sound FX...\n\n";
const char fullScreenHint[] = "\n *Use F12 to toggle fullscreen mode.*\n\n";
const char windowCaption[] = "100% Feierabendjob";
const char iconCaption[] = "Feierabendjob";

const int keyRepeatDelay = 500;
const int keyRepeatInterval = 30;
const int mixerFrequency = 22050;
const int mixerChannels = 2;
const int mixerBufferSamples = 1024;
const Uint8 keyRed = 252, keyGreen = 0, keyBlue = 252;

// Used wherever the display or a built-in picture cannot be made; it reports SDL's error and ends
// with 1.
[[noreturn]] void failVideoMode() {
  reportError("Couldn't set video mode: %s\n", SDL_GetError());
  platformExit(1);
}

void probeAudio() {
  if (SDL_Init(SDL_INIT_AUDIO) < 0) {
    audioPresent = soundOn = 0;
    showErrorBox(noSoundAtProbe);
  } else {
    audioPresent = soundOn = 1;
  }
}

// The window (or full screen) as the player's settings ask.
void startVideo(bool withHint, const Settings& choices) {
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    reportError("Couldn't initialize SDL: %s\n", SDL_GetError());
    platformExit(1);
  }
  // Registered only after SDL_Init has succeeded, so SDL_Quit runs at a normal exit.
  std::atexit(SDL_Quit);
  if (!openDisplay(choices)) failVideoMode();
  // A check passes false, so nothing about full screen is printed for it.
  if (!withHint) return;
  std::fputs(fullScreenHint, stdout);
  std::fflush(stdout);
}

void buildPicturesAndWindow() {
  logoSurface = makeIndexedSurface(logoWidth, logoHeight, logoPalette(), logoPixels());
  iconSurface = makeIndexedSurface(iconSize, iconSize, iconPalette(), iconPixels());
  // Either picture failing to build ends the program with the video-mode message.
  if (!logoSurface || !iconSurface) failVideoMode();
  // Logo pixels of this colour are left out when the logo is blitted.
  SDL_SetColorKey(logoSurface, SDL_SRCCOLORKEY,
                  SDL_MapRGB(logoSurface->format, keyRed, keyGreen, keyBlue));
  logoVisible = 0;
  SDL_WM_SetIcon(iconSurface, nullptr);
  SDL_WM_SetCaption(windowCaption, iconCaption);
  SDL_EnableKeyRepeat(keyRepeatDelay, keyRepeatInterval);
  SDL_EnableUNICODE(1);  // the name entry on the title menu types characters
  makeCursors({cursorDataPlane, swatterMask(), crosshairMask(), cursorSize, cursorHotSpot});
}

void startMixer() {
  bool mixerFailed = false;
  // The mixer is opened only if the audio probe left soundOn at 1; if it fails to open, sound is
  // switched off for the run.
  if (soundOn == 1 &&
      Mix_OpenAudio(mixerFrequency, AUDIO_S16LSB, mixerChannels, mixerBufferSamples) < 0) {
    mixerFailed = true;
    audioPresent = soundOn = 0;
    showErrorBox(noSoundAtMixer);
  }
  if (!mixerFailed) Mix_AllocateChannels(mixingChannels);
}

// Discards the message; showErrorBox has already written it to standard error.
void reportOnTheTerminalOnly(const char*) {}

// A check replays without a window or a sound device, and its messages go to the terminal only
// (showErrorBox writes them to standard error before it asks for a dialog).
void prepareUnseenReplay() {
  // These must be set before any SDL_Init, which is why startGame calls this before probeAudio and
  // startVideo.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  PlatformHooks hooks = currentPlatformHooks();
  hooks.showMessage = reportOnTheTerminalOnly;
  setPlatformHooks(hooks);
}

// The same path is given to loadReplay, recordFirstGame and sendPlayedGamesTo, so recordings and
// replays take their checksum from one archive.
std::string archivePath() { return std::string(archiveFolder) + archiveName; }

// A replay that cannot be read or does not fit the archive ends the program with 1, before any
// window opens.
void loadReplayOrEnd(const std::string& path, Replay* replay) {
  std::string error;
  if (loadReplay(path, archivePath(), replay, &error)) return;
  showErrorBox(error.c_str());
  platformExit(1);
}

// A check reads and writes no settings: it must not depend on the machine it runs on, and it
// writes no file at all.
Settings readChoices(const ProgramOptions& options) {
  if (!options.check) {
    useSettingsFile(true);
    loadSettingsFile();
  }
  // A check gets keptSettings as they stand, without reading the file, plus the options.
  return settingsForThisRun(keptSettings, options);
}

}  // namespace

// palette must hold 256 RGB triples and pixels height rows of width bytes; null only when SDL
// cannot create the surface.
SDL_Surface* makeIndexedSurface(int width, int height, const Uint8* palette, const Uint8* pixels) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  Uint8* target = static_cast<Uint8*>(surface->pixels);
  // Copied row by row because the surface's pitch can be wider than width.
  for (int y = 0; y < height; y++) std::memcpy(target + y * surface->pitch, pixels + y * width, width);
  SDL_UnlockSurface(surface);
  SDL_Color colours[256];
  for (int i = 0; i < 256; i++) {
    colours[i].r = palette[i * 3];
    colours[i].g = palette[i * 3 + 1];
    colours[i].b = palette[i * 3 + 2];
    // All 256 entries are set, so unused palette places come from the table too.
    colours[i].unused = 0;
  }
  SDL_SetColors(surface, colours, 0, 256);
  return surface;
}

void startGame(const ProgramOptions& options) {
  bool replaying = !options.replayFile.empty();
  Replay replay;
  // Applies even without a replay file, so a check never opens a real window or sound device.
  if (options.check) prepareUnseenReplay();
  // A replay is loaded before the settings and video, so a refused one ends the program without a
  // window.
  if (replaying) loadReplayOrEnd(options.replayFile, &replay);
  if (!options.recordFile.empty()) recordFirstGame(options.recordFile, archivePath());
  Settings choices = readChoices(options);
  std::srand(platformTicks());
  prepareVideoLibrary();
  probeAudio();
  startVideo(!options.check, choices);
  buildPicturesAndWindow();
  startMixer();
  // The replay runs with the same settings that opened the window.
  if (replaying) runReplayProgram(replay, options.check ? ReplayShow::check : ReplayShow::inWindow, choices);
  // Only a non-empty world table choice opens one.
  if (!choices.worldTable.empty()) sendPlayedGamesTo(choices.worldTable, archivePath());
  runProgramCycle(audioPresent, choices);
}
