// A building site to play on in tests: the whole scene set up once per test suite from a small
// archive whose pictures are shaped for the situations the tests make (solid 40x84 visitors, a
// 100x200 balloon, a wall on layer 4), the fake platform, a dummy screen and an open mixer.
// Suites that play with another archive (the generated one) load it through setUpSceneFrom.
#pragma once
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <string>
#include <vector>

#include "sprite/bob.h"

// Sizes of the harness's pictures.
const int visitorWidth = 40, visitorHeight = 84;
const int heroWidth = 40, heroHeight = 84;
const int balloonWidth = 100, balloonHeight = 200;
const int roosterSize = 40;
// The layer-4 wall (mauer2, screen rows 289 to 348): solid in these picture columns, open elsewhere.
const int wallLeft = 400, wallRight = 600;
const int wallTop = 289, wallBottom = 348;

// Pictures of the harness's archive; every other entry is the shared test default.
SDL_Surface* harnessPicture(int entryIndex, const std::string& entryName);

class GameHarness : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // The scene from the zandor.dat in archiveFolder, on a dummy screen with the mixer open.
  static void setUpSceneFrom(const std::string& archiveFolder);
  void SetUp() override;
  void TearDown() override;

  static std::string folder;  // the current directory during each test; the harness's archive lies here

 private:
  std::string previousDirectory;
};

// A new game at the level, with buses and balloons held back unless a test calls them.
void startNewGame(int level);
// A copy of a template standing still at (x, y) on the layer, alive as the template is.
BOB* placeActor(BOB* templateActor, int layer, int inFront, int x, int y);
// One frame's left click at screen (x, y): the events, then the hit pass. The clock first moves
// on far enough for the hero to be free to act again.
void clickAndHit(int x, int y);
// The sample a channel is playing, or null when it is silent.
Mix_Chunk* playingOn(int channel);
// How many actors of the kind are in the draw list.
int countOfKind(int kind);

// A click of a whole run, in ms after play has started (after the fade-in and the slide).
struct PlayClick {
  Uint32 atMs;
  int x, y;
  Uint8 button;
};
// Scripts a whole run of runProgramCycle from the intro, at 10 ms a frame: the top button on the
// title menu, two seconds of play with the clicks, the window closed, the results, the menu
// again, Escape and the end screen. Returns the time of the last key, which ends the program.
Uint32 scriptWholeRun(const std::vector<PlayClick>& clicks = {});
