#include "fuzz/sceneload.h"

#include "assets/archive.h"
#include "assets/scene.h"
#include "shell/gamesetup.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "ui/framerender.h"
#include "ui/titlemenu.h"

namespace {

const int topButtonX = 100, topButtonY = 30;

// The menu discards the first event and Space skips its reveal; the pointer on a button and a
// click then end the menu after its first frame.
void scriptOneMenuFrame() {
  Uint32 now = fakeClock();
  scriptMouseMove(now, 0, 0);
  scriptKeyPress(now, SDLK_SPACE);
  scriptMouseMove(now, topButtonX, topButtonY);
  scriptMouseClick(now, topButtonX, topButtonY);
}

}  // namespace

bool loadAndPlayOneFrame(const unsigned char* bytes, size_t size) {
  int failures = SetUpSceneFromMemory(bytes, size, soundOn);
  CloseArchive();
  if (failures != 0) return false;  // the program ends here, with code 1
  if (!drawList) drawList = new Collection(CompareDrawOrder, 10);
  scriptOneMenuFrame();
  runTitleMenu(audioPresent);
  setUpGame();
  drawFrame(1);
  clearGame();
  return true;
}
