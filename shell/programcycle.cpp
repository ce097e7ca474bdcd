#include "assets/archive.h"
#include "assets/scene.h"
#include "shell/game.h"
#include "shell/gamesetup.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "ui/framerender.h"
#include "ui/highscores.h"
#include "ui/soundplan.h"
#include "ui/titlemenu.h"
#include "ui/transitions.h"

namespace {

const int introSteps = 34;
const int plungerStep = 21;
const Uint32 introStepMs = 50, introHoldMs = 1500;
const int drawListGrowth = 10;

void discardEvents() {
  SDL_Event event;
  while (platformPollEvent(&event)) {
  }
}

// The short intro: the logo card, a plunger smacks onto it and wobbles. Keys do nothing here.
void playIntro() {
  for (int step = 0; step < introSteps; step++) {
    drawPicture(startPictures[0], introCardX, introCardY);
    if (step == plungerStep) {
      drawPicture(startPictures[1], introLandingX, introLandingY);
      playSoundOnce(channelMusic, beamterlaufActor->sounds[1]);
    }
    if (step > plungerStep) drawPicture(startPictures[2 + (step - plungerStep) % 3], introWobbleX, introWobbleY);
    platformPresent(screen);
    discardEvents();
    platformDelay(introStepMs);
  }
  platformDelay(introHoldMs);
}

// The player's volumes go onto the samples as they are loaded; sound the player turned off
// (F11 in an earlier run, or --nosound) starts off, and F11 turns it on.
void loadTheSite(const Settings& choices) {
  loadHighScores();
  if (loadScene(archiveFolder, archiveName, soundOn) != 0) platformExit(1);
  CloseArchive();
  setSceneVolumes(choices.effectsVolume, choices.musicVolume);
  if (!choices.sound && audioPresent) toggleSound(soundModeMenu);
}

// One list for the whole run, however often the cycle is entered.
void createDrawList() {
  if (!drawList) drawList = new Collection(CompareDrawOrder, drawListGrowth);
}

}  // namespace

void runProgramCycle(int audioPresentFlag, const Settings& choices) {
  loadTheSite(choices);
  playIntro();
  createDrawList();

  for (;;) {
    SDL_SetCursor(cursorCrosshair);
    SDL_ShowCursor(SDL_ENABLE);
    runTitleMenu(audioPresentFlag);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_FillRect(screen, nullptr, 0);
    revealScreen(screen);
    gameAboutToBeSetUp();
    playGame();
  }
}

void runReplayProgram(const Replay& replay, ReplayShow show, const Settings& choices) {
  loadTheSite(choices);
  createDrawList();
  playReplay(replay, show);
}
