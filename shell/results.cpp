/*
 * Ends a game and runs its results screen. endGame must come first: it adds the floor points and
 * any early-finish bonus, reports the final score, and fades the last frame. It then enters the
 * score in the high scores, keeps the faded picture as the background and starts the music.
 * runResults then loops over events, drawing, the tables' slide and the music stages until
 * quitState passes quitPhase. The file-level state (newEntry, tableSlide, musicStage, musicStart,
 * resultsBackground) is set by endGame and read or released by runResults.
 */
#include <cstdio>

#include "assets/scene.h"
#include "shell/fade.h"
#include "shell/finalscore.h"
#include "shell/game.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "ui/bitmaptext.h"
#include "ui/framerender.h"
#include "ui/highscores.h"
#include "ui/soundplan.h"
#include "ui/transitions.h"
#include "ui/windowkeys.h"

namespace {

const Uint32 fadeOutMs = 2000;
const float fadeOutScale = 3000;         // the fade stops at one third of full brightness
const int dirgeRepeats = 3;
const Uint32 dirgePlayMs = 33600;        // four plays of the dirge
const Uint32 musicFadeMs = 1000;
const int slideStart = 150, slideStep = 6;

enum MusicStage { firstMusic, fadingOut, secondMusic };

// Places in musicBank.
const int dirge = 4;             // "TRAUER1", after an unfinished building
const int victoryLoops = 1;      // "Loop2", "LOOP3", "LOOP4", one of them after a finished one
const int victoryLoopCount = 3;
const int neutralLoop = 2;       // "LOOP3", once the dirge has faded

// The results screen's own state, valid from the end of a game to the return to the menu.
int newEntry = -1;
int tableSlide = slideStart;
int musicStage = firstMusic;
Uint32 musicStart = 0;
SDL_Surface* resultsBackground = nullptr;

void fadeOut() {
  // Every step fades from this untouched copy rather than from the last faded frame, so the
  // darkening does not compound; it is freed once the loop ends.
  SDL_Surface* still = copyOfScreen(screen);
  ChannelMasks masks = readChannelMasks(screen);
  // Reset so that only a close request made during the fade can break the loop early.
  quitState = quitRunning;
  Uint32 start = platformTicks();
  for (;;) {
    Uint32 elapsed = platformTicks() - start;
    if (quitState != quitRunning || elapsed >= fadeOutMs) break;
    // The factor falls linearly from 1.0, e.g. 0.667 at 1000 ms, and the loop stops at 2000 ms
    // before it goes lower.
    fadePicture(screen, still, masks, 1.0f - static_cast<float>(elapsed) / fadeOutScale);
    platformPresent(screen);
    SDL_Event event;
    while (platformPollEvent(&event)) {
      WindowKeyResult windowKey = handleWindowKey(event, WindowScreen::fadeOut);
      // A window key that gives a new screen surface may change its pixel format, so the channel
      // masks are read again from it.
      if (windowKey == WindowKeyResult::newScreen) masks = readChannelMasks(screen);
      if (windowKey == WindowKeyResult::other && event.type == SDL_QUIT) {
        quitState = quitPhase;  // cuts the fade short, does not quit
      }
    }
  }
  SDL_FreeSurface(still);
}

void startResultsMusic() {
  // Fewer floors than a complete building gets the dirge, and only when it is loaded; three
  // repeats means four plays in all.
  if (buildLevel < completeFloors) {
    if (musicBank[dirge]) Mix_PlayChannel(channelJingle, musicBank[dirge], dirgeRepeats);
  } else {
    // Picks one of the three victory loops, musicBank places 1 to 3.
    playLooping(channelMusic, musicBank[victoryLoops + gameRandom() % victoryLoopCount]);
  }
}

void handleResultsEvents() {
  SDL_Event event;
  while (platformPollEvent(&event)) {
    WindowKeyResult windowKey = handleWindowKey(event, WindowScreen::results);
    // A held back press starts the slide-out but is still swallowed by the continue below.
    if (windowKey == WindowKeyResult::heldBackPress) quitState = quitPhase;
    if (windowKey != WindowKeyResult::other) continue;
    switch (event.type) {
      // Any key or click starts the tables' slide-out; only closing the window ends the whole
      // program.
      case SDL_KEYDOWN: quitState = quitPhase; break;
      case SDL_MOUSEBUTTONDOWN: quitState = quitPhase; break;
      case SDL_QUIT: quitState = quitProgram; break;
      default: break;
    }
  }
}

// The three tables: the hardest level's on top; rows fly in and out alternately from both sides.
void drawTables() {
  const char* const headings[3] = {"SCHLIMMPHASE:", "NORMALPROZESS:", "SCHLAPPSTUFE:"};
  const int headingRows[3] = {60, 190, 320};
  for (int h = 0; h < 3; h++) drawText(screen, 40 + gameRandom() % 4, headingRows[h], headings[h], fontswmini, 0);

  // The new entry is hidden during the first half of each second and shown during the second, so
  // it blinks.
  bool blinkHidden = platformTicks() % 1000 <= 500;
  // Once quitState is above zero the sign flips, so rows leave on the side opposite to the one
  // they came in from.
  int outward = quitState > 0 ? -1 : 1;
  for (int t = 0; t < highScoreTables; t++) {
    for (int i = 0; i < highScorePlaces; i++) {
      // Only the row just entered, in the table of the level played, blinks.
      if (t == difficultyLevel - 1 && i == newEntry && blinkHidden) continue;
      char line[64];
      std::snprintf(line, sizeof line, "%d. %-10s %6d", i + 1, highScores[t][i].name, highScores[t][i].score);
      int side = (i % 2) ? -1 : 1;
      // Example: with tableSlide at 150, row 0 starts at 140 + 4 * 150 = 740 and row 1 at 140 - 5
      // * 150 = -610; at 0 every row sits at 140.
      int x = 140 + (i + 4) * tableSlide * outward * side;
      // Table 2 is drawn highest: row 0 of table 2 is at y 80, and row 3 of table 0 is at 80 + 260
      // + 60 = 400.
      int y = 80 + 130 * (2 - t) + 20 * i;
      drawText(screen, x, y, line, fontswmini, 0);
    }
  }
}

void drawResults() {
  // The kept picture is blitted again each frame and covers what was drawn before.
  SDL_BlitSurface(resultsBackground, nullptr, screen, nullptr);
  drawTables();
  drawText(screen, 110 + gameRandom() % 6, 10, "PUNKTESTAND", fontbuntklein, 0);
  char total[40];
  std::snprintf(total, sizeof total, "DU HATTEST: %d", score);
  drawText(screen, 70, 440, total, fontbuntklein, -10);
}

void slideTables() {
  // While leaving, the slide grows by 6 a frame; from 0 it passes 150 after 26 frames, and
  // quitSlideDone ends runResults' loop.
  if (quitState == quitPhase) {
    tableSlide += slideStep;
    if (tableSlide > slideStart) quitState = quitSlideDone;
  } else if (tableSlide > 0) {
    tableSlide -= slideStep;
  }
}

// After four plays the dirge fades out and the neutral loop follows a second later.
void stageMusic(Uint32 now) {
  // This is only true after the dirge has played; victory music plays on another channel, so that
  // case never leaves firstMusic.
  if (soundOn && Mix_Playing(channelJingle) && now - musicStart > dirgePlayMs) {
    Mix_FadeOutChannel(channelJingle, musicFadeMs);
    // From here on, musicStart measures the fade instead of the dirge.
    musicStart = now;
    musicStage = fadingOut;
  }
  if (musicStage == fadingOut && now - musicStart > musicFadeMs) {
    playLooping(channelMusic, musicBank[neutralLoop]);
    musicStage = secondMusic;
  }
}

}  // namespace

void endGame() {
  SDL_ShowCursor(SDL_DISABLE);
  if (audioPresent) haltAllChannels();
  if (soundOn) setAllVolumes(MIX_MAX_VOLUME);
  deliverKeyPresses(true);

  // The score shown and reported already includes the floors.
  score += pointsPerFloor * buildLevel;
  if (buildLevel == completeFloors && gameClock < earlyFinishMinute) score += earlyFinishBonus;
  // Reported before the fade and before the high-score entry, so its listeners get the complete
  // score.
  reportFinalScore();

  // The cloud is hidden before the last frame is drawn, so the faded background does not show it.
  wolkeActor->SelectAnimation(cloudHiddenAnimation);
  drawFrame(0);
  fadeOut();

  // The place returned is what drawTables blinks.
  newEntry = insertHighScore(difficultyLevel - 1, score);
  if (mayKeepHighScores()) saveHighScores();
  SDL_FreeSurface(resultsBackground);  // a game that ended without its results screen left one
  // The background of the results screen is the faded last frame.
  resultsBackground = copyOfScreen(screen);
  if (soundOn) Mix_Volume(channelMusic, resultsMusicVolume);
  startResultsMusic();

  // These resets give runResults a fresh slide-in and music sequence each game.
  quitState = quitRunning;
  tableSlide = slideStart;
  musicStage = firstMusic;
  musicStart = platformTicks();
}

void runResults() {
  while (quitState <= quitPhase) {
    handleResultsEvents();
    drawResults();
    platformPresent(screen);
    slideTables();
    stageMusic(platformTicks());
  }
  // Nulled so that the next endGame frees nothing twice.
  SDL_FreeSurface(resultsBackground);
  resultsBackground = nullptr;
  if (audioPresent) haltAllChannels();
  // On quitProgram the end screen is shown and the program ends; otherwise control goes back to
  // the caller.
  if (quitState == quitProgram) {
    showEndScreen();
    platformExit(0);
  }
}
