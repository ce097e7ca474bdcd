/*
 * Builds a small test archive whose pictures are sized for the tests' situations, loads its scene
 * once per suite, and gives each test the archive's folder as current directory, the fake platform
 * and an open mixer at full volume. harnessPicture chooses each picture from the entry's name with
 * any two-digit frame number cut off. SetUpTestSuite writes the archive with it and hands the
 * folder to setUpSceneFrom. The free helpers start games, place actors, click and script a whole
 * program run against the fake clock, so they rely on the fake platform that SetUp installs.
 */
#include "platform/display.h"
#include "support/gameharness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "assets/archive.h"
#include "assets/scene.h"
#include "shell/game.h"
#include "shell/gamesetup.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/testarchive.h"
#include "support/testaudio.h"
#include "ui/soundplan.h"
#include "ui/transitions.h"

std::string GameHarness::folder;

namespace {

const int farAwayMinute = 1 << 20;  // a bus or balloon that never comes

// Series names, frame numbers stripped, whose every frame becomes a visitor-sized block filled
// with one colour.
const std::set<std::string> visitorSeries = {
    "gsg9alauf", "gsg9aminilauf", "gsg9aleiter", "gsg9atreffer",   "gsg9blauf",
    "gsg9bminilauf", "gsg9bleiter", "gsg9btreffer", "beamterlauf", "bklatschehit",
    "beamterminilauf", "bleitera",  "bpuempelhit", "bpfhit"};
const std::set<std::string> heroSeries = {"zboese", "zrennt", "zkhit", "zpschuss",
                                          "zkschuss", "zkschussr", "zkschussl"};
const std::set<std::string> layerPictures = {"himmel", "mauer3", "burginnen",
                                             "mauer2", "mauer1", "gebuesch"};
const int layerPictureWidth = 700;

// Drops the last four characters, the extension, as in "ballon03.bmp" -> "ballon03".
std::string withoutExtension(const std::string& entryName) {
  return entryName.substr(0, entryName.size() - 4);
}

// "gsg9alauf07" -> "gsg9alauf"; a name without a two-digit frame number stays as it is.
std::string seriesOf(const std::string& asset) {
  // Names of one or two characters stay whole, so a stripped series is never empty: "07" stays
  // "07".
  if (asset.size() < 3) return asset;
  char tens = asset[asset.size() - 2], ones = asset[asset.size() - 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return asset;
  return asset.substr(0, asset.size() - 2);
}

SDL_Surface* solid(int width, int height, int entryIndex) {
  return makeTestPicture(width, height, testPictureFill(entryIndex));
}

// Layers are open (all colour key) so that only the wall stands in the way of a shot.
SDL_Surface* layerPicture(const std::string& asset, int entryIndex) {
  // The default picture is made only to learn the layer's height. It is freed at once, and a
  // 700-wide picture of that height, all colour key, takes its place.
  SDL_Surface* defaults = defaultTestPicture(entryIndex, asset + ".bmp");
  SDL_Surface* picture = makeTestPicture(layerPictureWidth, defaults->h, testKeyIndex);
  SDL_FreeSurface(defaults);
  // Only mauer2 gets a solid band, over its full height, in columns 400 to 599 (200 wide).
  if (asset == "mauer2") {
    SDL_Rect wall = {wallLeft, 0, wallRight - wallLeft, static_cast<Uint16>(picture->h)};
    SDL_FillRect(picture, &wall, testPictureFill(entryIndex));
  }
  return picture;
}

}  // namespace

// Order matters: series before layer names. For example, "gsg9alauf07.bmp" -> "gsg9alauf07" ->
// "gsg9alauf" gives 40x84. "ballon05" skips the balloon size and falls through to the default
// picture.
SDL_Surface* harnessPicture(int entryIndex, const std::string& entryName) {
  std::string asset = withoutExtension(entryName);
  std::string series = seriesOf(asset);
  if (visitorSeries.count(series)) return solid(visitorWidth, visitorHeight, entryIndex);
  if (heroSeries.count(series)) return solid(heroWidth, heroHeight, entryIndex);
  if (series == "ballon" && asset != "ballon05") return solid(balloonWidth, balloonHeight, entryIndex);
  if (series == "hahn") return solid(roosterSize, roosterSize, entryIndex);
  if (layerPictures.count(asset)) return layerPicture(asset, entryIndex);
  return defaultTestPicture(entryIndex, entryName);
}

void GameHarness::SetUpTestSuite() {
  folder = newTestFolder();
  TestArchive archive;
  archive.picture = harnessPicture;
  ASSERT_TRUE(writeTestArchive(folder, archive));
  setUpSceneFrom(folder);
}

void GameHarness::setUpSceneFrom(const std::string& archiveFolder) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
  }
  openDisplay(Settings());
  ASSERT_NE(nullptr, screen);
  // One open of our own, whatever earlier tests left open: the end screen's close must shut it.
  while (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_CloseAudio();
  ASSERT_TRUE(openTestMixer());
  audioPresent = soundOn = 1;

  // The fake platform is up only while the scene loads, starting at clock 1000 and seed 1. The
  // guard removes it on return, even when an ASSERT returns early.
  FakePlatformScope platform;
  ASSERT_EQ(0, loadScene(archiveFolder.c_str(), "zandor.dat", soundOn));
  CloseArchive();
  // Made only once, so later suites reuse the same draw list.
  if (!drawList) drawList = new Collection(CompareDrawOrder, 10);
}

void GameHarness::TearDownTestSuite() {
  closeTestMixer();
  std::string removal = "rm -rf '" + folder + "'";
  if (std::system(removal.c_str()) != 0) std::fprintf(stderr, "left %s behind\n", folder.c_str());
}

// The previous directory is kept for TearDown. Halting every channel at full volume means no sound
// from an earlier test is still playing.
void GameHarness::SetUp() {
  char current[4096];
  if (getcwd(current, sizeof current)) previousDirectory = current;
  ASSERT_EQ(0, chdir(folder.c_str()));
  installFakePlatform(1000, 1);
  // The end screen closes the mixer; the next test plays with it open again.
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
    ASSERT_TRUE(openTestMixer());
  }
  audioPresent = soundOn = 1;
  setAllVolumes(MIX_MAX_VOLUME);
  haltAllChannels();
}

// Undoes SetUp in reverse order, and turns key-down events back on in case a test switched them
// off.
void GameHarness::TearDown() {
  haltAllChannels();
  uninstallFakePlatform();
  SDL_EventState(SDL_KEYDOWN, SDL_ENABLE);
  if (!previousDirectory.empty() && chdir(previousDirectory.c_str()) != 0) ADD_FAILURE();
}

void startNewGame(int level) {
  difficultyLevel = level;
  setUpGame();
  nextBusMinute = farAwayMinute;
  nextBalloonMinute = farAwayMinute;
}

BOB* placeActor(BOB* templateActor, int layer, int inFront, int x, int y) {
  BOB* actor = new BOB(*templateActor);
  actor->SelectAnimation(0);
  actor->SetLayer(layer);
  actor->inFront = inFront;
  actor->SetPosition(x, y);
  drawList->Add(actor);
  return actor;
}

void clickAndHit(int x, int y) {
  // The click is scripted at the current time, so handleEvents delivers it at once, and hitPass
  // runs at that same time.
  advanceFakeClock(1000);
  Uint32 now = fakeClock();
  scriptMouseClick(now, x, y);
  handleEvents(now);
  hitPass(now);
}

// Mix_Playing is checked first because Mix_GetChunk keeps returning a channel's last chunk after
// it stops.
Mix_Chunk* playingOn(int channel) {
  return Mix_Playing(channel) ? Mix_GetChunk(channel) : nullptr;
}

int countOfKind(int kind) {
  int found = 0;
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor && actor->kind == kind) found++;
  }
  return found;
}

Uint32 scriptWholeRun(const std::vector<PlayClick>& clicks) {
  // 34*(50+10) + 1500 = 3540 ms. Each later time is the previous one plus the wait expected at
  // that screen. From a start at 1000, the menu opens at 4540 + revealMs. The pointer moves onto
  // the top button 400 ms later and clicks one 10 ms frame after that.
  const Uint32 introMs = 34 * (50 + 10) + 1500;  // steps of 50 ms plus one presented frame each
  setFrameStep(10);
  Uint32 menuOpen = fakeClock() + introMs + revealMs;
  scriptMouseMove(menuOpen + 400, 100, 30);  // onto the top button
  scriptMouseClick(menuOpen + 410, 100, 30);
  Uint32 playStarts = menuOpen + 420 + revealMs + fadeInMs + slideMs;
  for (const PlayClick& click : clicks) scriptMouseClick(playStarts + click.atMs, click.x, click.y, click.button);
  scriptQuit(playStarts + 2000);
  Uint32 resultsShown = playStarts + 2000 + 2000;
  scriptKeyPress(resultsShown + 1000, SDLK_RETURN);
  Uint32 menuAgain = resultsShown + 1000 + 300 + revealMs;
  scriptKeyPress(menuAgain + 700, SDLK_ESCAPE);
  Uint32 lastKey = menuAgain + 700 + revealMs + 1000;
  scriptKeyPress(lastKey, SDLK_SPACE);  // leaves the end screen
  return lastKey;
}
