// One game from its set-up to the end of its results screen: the program cycle plays one per
// level chosen, a recorded game is played again through the same steps.
#include "shell/game.h"
#include "shell/gamesetup.h"
#include "ui/framerender.h"

void playGame() {
  setUpGame();
  drawFrame(0);
  runGame();
  endGame();
  runResults();
}
