/*
 * Runs the title screen until the player clicks a level or quits. Each frame redraws the
 * background, takes the events, then draws the highlight, the name field with its blinking cursor
 * and the vulture over it. Events go to the window keys first; Escape or a close request quits,
 * other keys edit playerName, and mouse motion sets difficultyLevel from the hover bands.
 */
#include "ui/titlemenu.h"

#include <cstdio>
#include <cstring>

#include "assets/scene.h"
#include "platform/displaymode.h"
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

enum MenuResult { menuRunning = 0, menuQuit = 2, menuStart = 3 };

struct MenuButton {
  int level;
  int top, bottom;           // hover band, inclusive
  SDL_Surface* const* highlight;
  int x, y;                  // where the highlight is drawn
};

const MenuButton menuButtons[] = {
    {levelHard, 19, 45, &button1, titleSignX[0], titleSignY[0]},
    {levelNormal, 47, 77, &button2, titleSignX[1], titleSignY[1]},
    {levelEasy, 85, 109, &button3, titleSignX[2], titleSignY[2]},
};
const int bandLeft = 17, bandRight = 217;
const int nameSpacing = -5;
const Uint32 musicFadeMs = 1000;

// Typed characters go into the name as capitals; Backspace takes the last one back.
void editName(const SDL_keysym& key) {
  size_t length = std::strlen(playerName);
  if (key.sym == SDLK_BACKSPACE) {
    if (length > 0) playerName[length - 1] = '\0';
    return;
  }
  // Keys below 32 and keys with no character are ignored, and the length cap keeps the name far
  // inside playerName's bytes.
  if (key.sym < 32 || length >= static_cast<size_t>(playerNameMaxLength) || key.unicode == 0) return;
  int low = key.unicode & 0xFF;
  // Characters from 96 up lose 32, so 'a' (97) becomes 'A' (65); only the low byte of the
  // character is kept.
  playerName[length] = static_cast<char>(key.unicode < 96 ? low : low - 32);
  playerName[length + 1] = '\0';
}

void hoverAt(int x, int y) {
  // Outside the band no level is chosen, so a click there starts nothing; between two bands the
  // last level stays.
  if (x < bandLeft || x > bandRight) {
    difficultyLevel = 0;
    return;
  }
  for (const MenuButton& button : menuButtons) {
    // The jingle sounds only when the level changes, not on every motion inside a band.
    if (y >= button.top && y <= button.bottom && button.level != difficultyLevel) {
      difficultyLevel = button.level;
      playSoundOnce(channelJingle, HNDKLTS3);
    }
  }
}

void handleMenuEvents(MenuResult* result) {
  SDL_Event event;
  while (platformPollEvent(&event)) {
    if (handleWindowKey(event, WindowScreen::titleMenu) != WindowKeyResult::other) continue;
    switch (event.type) {
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) *result = menuQuit;
        else editName(event.key.keysym);
        break;
      case SDL_MOUSEMOTION: hoverAt(event.motion.x, event.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
        if (difficultyLevel != 0) *result = menuStart;
        break;
      case SDL_QUIT: *result = menuQuit; break;
      default: break;
    }
  }
}

// Over the background drawn before the events: highlight, name field and vulture.
void drawMenu() {
  for (const MenuButton& button : menuButtons) {
    if (button.level == difficultyLevel) drawPicture(*button.highlight, button.x, button.y);
  }
  char field[playerNameSize + 2];
  // The cursor shows in the second half of each second.
  std::snprintf(field, sizeof field, "%s%s", playerName, platformTicks() % 1000 > 500 ? "I" : " ");
  drawText(screen, playerNameX, playerNameY, field, fontswmini, nameSpacing);
  geierActor->Animate();
  geierActor->Draw(screen, 0, 0);
}

}  // namespace

void runTitleMenu(int audioPresentFlag) {
  playLooping(channelMusic, titleMusic);
  SDL_Event discarded;
  // One pending event is thrown away and the window keys are told, so no Alt+Enter waits on a
  // release they never saw.
  platformPollEvent(&discarded);
  windowKeyEventsDropped();
  drawPicture(intro1, 0, 0);
  revealScreen(screen);
  difficultyLevel = 0;

  MenuResult result = menuRunning;
  showNameEntry(true);
  while (result == menuRunning) {
    drawPicture(intro1, 0, 0);
    handleMenuEvents(&result);
    drawMenu();
    platformPresent(screen);
  }
  showNameEntry(false);

  if (audioPresentFlag) {
    // With sound muted the music is cut at once instead of faded.
    if (soundOn) Mix_FadeOutChannel(channelMusic, musicFadeMs);
    else Mix_HaltChannel(channelMusic);
  }
  if (result == menuQuit) {
    SDL_ShowCursor(SDL_DISABLE);
    showEndScreen();
    platformExit(0);
  }
}
