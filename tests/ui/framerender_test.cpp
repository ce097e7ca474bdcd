/*
 * Tests drawFrame and its helpers on a scene loaded from a generated archive whose pictures are
 * flat colour blocks, so the colour of a screen pixel names the picture, and the half of it, that
 * landed there. The scene is loaded once per suite. Each test gets a new drawList, the fake
 * platform and a fresh game set-up, and its added actors are deleted afterwards. A test that loads
 * another archive through useArchive must call restoreScene before it ends. Sound checks first
 * fill every channel with BGS1, so a channel still holding BGS1 means nothing new started; these
 * checks are skipped when no mixer opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/display.h"
#include "assets/archive.h"
#include "assets/scene.h"
#include "shell/gamesetup.h"
#include "platform/window.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/testarchive.h"
#include "support/testaudio.h"
#include "ui/framerender.h"
#include "ui/soundplan.h"

namespace {

// Folder of the suite's archive; restoreScene and the suite teardown load it again.
std::string defaultFolder;
// False when no audio driver works. It is passed to SetUpScene and gates every sound check.
bool mixerOpen = false;

// Maps a test palette index to the screen's format. The Uint16 cast here and screenPixel both
// assume the screen has 16 bits per pixel.
Uint16 colourOf(Uint8 index) {
  SDL_Color colour = testPaletteColour(index);
  return static_cast<Uint16>(SDL_MapRGB(screen->format, colour.r, colour.g, colour.b));
}

// Out-of-range coordinates record a failure and return 0 instead of reading past the pixel buffer.
// Pitch is in bytes, hence the division by 2.
Uint16 screenPixel(int x, int y) {
  if (x < 0 || x >= screen->w || y < 0 || y >= screen->h) {
    ADD_FAILURE() << "pixel " << x << "," << y << " lies outside the screen";
    return 0;
  }
  return static_cast<Uint16*>(screen->pixels)[y * screen->pitch / 2 + x];
}

// The left half of a default test picture shows this index, the right half the next one.
Uint8 leftFillOf(const std::string& entry, int occurrence = 0) {
  int index = -1;
  // Each pass searches from one past the last hit, so occurrence 1 gives the second entry with
  // that name, as for the two geruest.bmp entries.
  for (int i = 0; i <= occurrence; i++) index = entryIndexOf(entry, index + 1);
  return testPictureFill(index);
}

// Deletes every listed actor except zboeseActor and mkmanoActor, then empties the list. Does
// nothing when drawList is null.
void deleteGameActors() {
  if (!drawList) return;
  for (int i = 0; i < drawList->Count(); i++) {
    BOB* actor = static_cast<BOB*>(drawList->Get(i));
    if (actor != zboeseActor && actor != mkmanoActor) delete actor;
  }
  drawList->RemoveAll();
}

int countOfKind(int kind) {
  int found = 0;
  for (int i = 0; i < drawList->Count(); i++) found += static_cast<BOB*>(drawList->Get(i))->kind == kind;
  return found;
}

// Sorted here means CompareDrawOrder gives 0 for every neighbouring pair in list order.
bool drawListIsSorted() {
  for (int i = 1; i < drawList->Count(); i++) {
    if (CompareDrawOrder(drawList->Get(i - 1), drawList->Get(i)) != 0) return false;
  }
  return true;
}

class FrameDrawing : public ::testing::Test {
 protected:
  // Runs once per suite: video, display and mixer, then the default archive, whose scene is loaded
  // under a fake platform. The archive is closed once the scene is set up.
  static void SetUpTestSuite() {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    openDisplay(Settings());
    mixerOpen = openTestMixer();
    defaultFolder = newTestFolder();
    writeTestArchive(defaultFolder);
    FakePlatformScope platform;
    ASSERT_EQ(0, SetUpScene(defaultFolder.c_str(), "zandor.dat", mixerOpen));
    CloseArchive();
  }
  static void TearDownTestSuite() {
    FakePlatformScope platform;
    SetUpScene(defaultFolder.c_str(), "zandor.dat", 0);  // frees the samples while the mixer is open
    CloseArchive();
    if (mixerOpen) closeTestMixer();
  }
  // A missing screen stops the test before any drawing. Difficulty is set before setUpGame and
  // gameClock after it, so the value 100 holds in every test that does not change it.
  void SetUp() override {
    ASSERT_NE(nullptr, screen);
    installFakePlatform(10000, 3);
    drawList = new Collection(CompareDrawOrder, 10);
    difficultyLevel = levelHard;
    setUpGame();
    gameClock = 100;
  }
  // Actors are deleted before the list that holds them.
  void TearDown() override {
    deleteGameActors();
    delete drawList;
    drawList = nullptr;
    if (mixerOpen) haltAllChannels();
    uninstallFakePlatform();
  }
  // Loads another archive for this test only; the suite's scene comes back afterwards.
  void useArchive(const TestArchive& archive) {
    std::string folder = newTestFolder();
    ASSERT_TRUE(writeTestArchive(folder, archive));
    deleteGameActors();
    ASSERT_EQ(0, SetUpScene(folder.c_str(), "zandor.dat", 0));
    CloseArchive();
    setUpGame();
  }
  // Needed at the end of any test that used useArchive. The suite loads its scene only once, so
  // later tests would otherwise draw the replacement pictures.
  void restoreScene() {
    deleteGameActors();
    SetUpScene(defaultFolder.c_str(), "zandor.dat", mixerOpen);
    CloseArchive();
  }
  // A visitor template's copy, shown still at (x, y) on the given layer.
  BOB* addActor(BOB* templateActor, int layer, int inFront, int x, int y, int animation = 0) {
    BOB* actor = new BOB(*templateActor);
    actor->SelectAnimation(animation);
    actor->SetPosition(x, y);
    actor->layer = layer;
    actor->inFront = inFront;
    actor->SetFrameDelay(100000);
    drawList->Add(actor);
    return actor;
  }
  // Something else on the channel first, so a sound that does not play leaves it there.
  void markChannels() {
    for (int channel = 0; channel < mixingChannels; channel++) playSoundOnce(channel, BGS1);
  }
};

TEST_F(FrameDrawing, LayerOffsetsFollowTheCameraByTheirDivisors) {
  struct Row {
    int viewScroll;
    int offsets[9];
  } rows[] = {{0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
              {2560, {426, 512, 640, 640, 1280, 1280, 1280, 1280, 2560}},
              {440, {73, 88, 110, 110, 220, 220, 220, 220, 440}}};
  // Offsets are viewScroll divided by 6, 5, 4, 4, 2, 2, 2, 2 and 1 for layers 0 to 8, truncated:
  // 2560 / 6 gives 426 and 440 / 6 gives 73. Layers outside 0 to 8 get 0.
  for (const Row& row : rows) {
    viewScroll = row.viewScroll;
    for (int layer = 0; layer < 9; layer++) {
      EXPECT_EQ(row.offsets[layer], layerOffset(layer)) << row.viewScroll << " layer " << layer;
    }
    EXPECT_EQ(0, layerOffset(9));
    EXPECT_EQ(0, layerOffset(-1));
  }
}

// The bushes (layer 8, rows 425 to 479) are 700 wide: left half one colour, right half another.
TEST_F(FrameDrawing, ALayerWrapsSeamlesslyAtItsOffset) {
  Uint16 left = colourOf(leftFillOf("gebuesch.bmp"));
  Uint16 right = colourOf(leftFillOf("gebuesch.bmp") + 1);
  struct Row {
    int viewScroll, column;
    bool left;
  } rows[] = {{0, 0, true},     {0, 349, true},    {0, 350, false},   {0, 639, false},
              {2560, 0, false}, {2560, 239, false}, {2560, 240, true}, {2560, 589, true},
              {2560, 590, false}, {690, 9, false},  {690, 10, true},   {690, 360, false}};
  // Column c shows picture column (c + viewScroll) % 700, and columns 350 and up are the right
  // half. With viewScroll 2560, column 0 shows 460 (right), column 240 wraps to 0 (left) and
  // column 590 reaches 350 (right). With 690, column 10 wraps to 0.
  for (const Row& row : rows) {
    viewScroll = row.viewScroll;
    drawFrame(0);
    EXPECT_EQ(row.left ? left : right, screenPixel(row.column, 470))
        << "camera " << row.viewScroll << " column " << row.column;
  }
}

// The narrow picture is also taller than the room below its row: the bottom is cut at the screen.
TEST_F(FrameDrawing, ALayerNarrowerThanTheScreenRepeatsUntilTheRightEdge) {
  TestArchive archive;
  // Only gebuesch.bmp is replaced, by a 250x100 block. The default picture made for it is freed
  // first, because writeTestArchive frees only the surface returned.
  archive.picture = [](int index, const std::string& name) {
    SDL_Surface* picture = defaultTestPicture(index, name);
    if (name != "gebuesch.bmp") return picture;
    SDL_FreeSurface(picture);
    picture = makeTestPicture(250, 100, testPictureFill(index));  // reaches below the screen
    SDL_Rect rightHalf = {125, 0, 125, 100};
    SDL_FillRect(picture, &rightHalf, testPictureFill(index) + 1);
    return picture;
  };
  useArchive(archive);
  Uint16 left = colourOf(leftFillOf("gebuesch.bmp"));
  Uint16 right = colourOf(leftFillOf("gebuesch.bmp") + 1);
  struct Row {
    int viewScroll, column;
    bool left;
  } rows[] = {{0, 0, true},     {0, 124, true},   {0, 125, false}, {0, 250, true},
              {0, 375, false},  {0, 500, true},   {0, 639, false}, {100, 0, true},
              {100, 25, false}, {100, 150, true}, {100, 400, true}, {100, 425, false}};
  // With viewScroll 0 the copies start at columns 0, 250 and 500, so columns 124 and 125 straddle
  // a half boundary and columns 250 and 500 begin new copies. Row 479 is the screen's last row.
  for (const Row& row : rows) {
    viewScroll = row.viewScroll;
    drawFrame(0);
    EXPECT_EQ(row.left ? left : right, screenPixel(row.column, 479))
        << "camera " << row.viewScroll << " column " << row.column;
  }
  restoreScene();
}

// The test gradient changes its colour every five rows; the sun's rows on screen are the work
// surface's rows, so the disc's centre shows the band of its own screen row.
TEST_F(FrameDrawing, TheSunTakesTheGradientsColourAtItsHeight) {
  struct Row {
    float clock;
    int viewScroll, left, top;
  } rows[] = {{180, 0, 380, 46}, {360, 0, 560, -30}, {540, 1200, 540, 46}, {179.4f, 0, 379, 47}};
  // centreY is clamped to row 0 when the disc's centre is above the screen: at clock 360 the top
  // is -30, so row 0 shows index 2. At clock 180 the centre row 76 lies in band 15, which is index
  // 17.
  for (const Row& row : rows) {
    gameClock = row.clock;
    viewScroll = row.viewScroll;
    drawFrame(0);
    SCOPED_TRACE(row.clock);
    int centreY = std::max(row.top + 30, 0);
    EXPECT_EQ(colourOf(static_cast<Uint8>(2 + centreY / 5)), screenPixel(row.left + 30, centreY));
    if (row.top < 0) continue;
    // Pixel (left + 1, top + 1) lies about 41 pixels from the disc's centre, outside radius 28, so
    // it shows the sky. At viewScroll 1200 layer 0 is offset by 200, and column (541 + 200) % 700
    // = 41 falls in the left half.
    int skyColumn = (row.left + 1 + layerOffset(0)) % 700;
    Uint8 sky = leftFillOf("himmel.bmp") + (skyColumn < 350 ? 0 : 1);
    EXPECT_EQ(colourOf(sky), screenPixel(row.left + 1, row.top + 1)) << "outside the disc";
  }
}

TEST_F(FrameDrawing, TheBuildingShowsItsFloorsCraneOrTower) {
  Uint8 firstScaffold = leftFillOf("geruest.bmp", 0), secondScaffold = leftFillOf("geruest.bmp", 1);
  Uint8 poles = leftFillOf("gerueststangen.bmp"), crane = leftFillOf("baustelle.bmp");
  Uint8 tower = leftFillOf("turm.bmp"), hallLeft = leftFillOf("burginnen.bmp");
  Uint8 hall = hallLeft + 1;
  struct Row {
    int floors;
    float clock;
    int viewScroll, x, y;
    Uint8 expected;
  } rows[] = {{3, 100, 0, 600, 285, secondScaffold}, {3, 100, 0, 600, 265, firstScaffold},
              {3, 100, 0, 600, 245, secondScaffold}, {3, 100, 0, 580, 285, poles},
              {3, 100, 0, 600, 210, crane},          {3, 720, 0, 600, 210, hall},
              {0, 100, 0, 600, 270, crane},          {0, 100, 0, 600, 285, hall},
              {10, 100, 0, 600, 100, tower},         {10, 100, 200, 630, 100, Uint8(tower + 1)},
              {10, 100, 0, 600, 285, tower},         {3, 100, 400, 500, 285, secondScaffold},
              {3, 100, 400, 600, 285, hallLeft}};
  // Each row sets the floors, clock and camera, and names the picture that must show at one pixel:
  // its left half, or its right half for tower + 1 and hall. The two geruest.bmp entries alternate
  // by height: the second at rows 285 and 245, the first at 265.
  for (const Row& row : rows) {
    buildLevel = row.floors;
    gameClock = row.clock;
    viewScroll = row.viewScroll;
    drawFrame(0);
    EXPECT_EQ(colourOf(row.expected), screenPixel(row.x, row.y))
        << row.floors << " floors at " << row.clock << ", pixel " << row.x << "," << row.y;
  }
}

TEST_F(FrameDrawing, ActorsInsideTheBuildingVanishOnceItIsComplete) {
  Uint16 head = colourOf(leftFillOf("mkopf1.bmp"));
  // Layer 2, in front. Pixel (104, 185) lies 4 right and 5 down in the actor's frame, inside its
  // left half.
  addActor(mkopf1Actor, 2, 1, 100, 180);
  buildLevel = 9;
  drawFrame(0);
  EXPECT_EQ(head, screenPixel(104, 185));
  buildLevel = 10;
  drawFrame(0);
  EXPECT_EQ(colourOf(leftFillOf("burginnen.bmp")), screenPixel(104, 185));
}

// Climbing points come in pairs, one pair per floor from point 12 on.
TEST_F(FrameDrawing, AVisitorAboveTheTopFloorTearsItDown) {
  struct Row {
    int floors, pathIndex, inFront;
    bool gone;
    int floorsAfter;
    bool sound;
  } rows[] = {{3, 18, 1, true, 2, true},   {3, 17, 1, false, 3, false}, {3, 19, 1, true, 2, true},
              {3, 18, 0, false, 3, false}, {0, 12, 1, true, 0, false},  {1, 11, 1, false, 1, false},
              {0, 11, 1, false, 0, false}, {9, 30, 1, true, 8, true},   {1, 14, 1, true, 0, true}};
  // Points 12 and 13 belong to floor 1, 14 and 15 to floor 2, and so on, so point 18 is the first
  // above three floors and point 30 the first above nine. A visitor with inFront 0 at point 18
  // stays. At zero floors a visitor is removed, but no floor is lost and no sound plays. A sound
  // sets lastBuildMinute to the clock's whole part, 123; otherwise it stays 5.
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.floors << " floors, point " << row.pathIndex);
    markChannels();
    buildLevel = row.floors;
    lastBuildMinute = 5;
    gameClock = 123.7f;
    BOB* visitor = addActor(gsg9alaufActor, 2, row.inFront, 650, 250);
    visitor->pathIndex = row.pathIndex;
    drawFrame(0);
    EXPECT_EQ(row.gone ? 0 : 1, countOfKind(kindPolicemanA));
    EXPECT_EQ(row.floorsAfter, buildLevel);
    EXPECT_EQ(row.sound ? 123 : 5, lastBuildMinute);
    if (mixerOpen) {
      EXPECT_EQ(row.sound ? EWEG2 : BGS1, Mix_GetChunk(channelBuilding));
    }
    deleteGameActors();
  }
}

// At point 2 on the ladder (layer 6) with its time over: the next move enters point 3 on the
// scaffold (layer 5), so the visitor is sorted in again and gives its ladder back.
TEST_F(FrameDrawing, AClimberReachingTheScaffoldIsResortedAndFreesItsLadder) {
  struct Row {
    int counter;
    int claimsAfter[ladderCount];
  } rows[] = {{0, {0, -1, -1, -1}}, {3, {-1, -1, -1, 0}}, {-1, {-1, -1, -1, -1}}, {4, {-1, -1, -1, -1}}};
  // Every claim is reset to -1 first. Counters 0 and 3 leave claim 0 on ladders 0 and 3, while
  // counters -1 and 4 leave all four claims at -1.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.counter);
    for (int& claim : ladderClaim) claim = -1;
    BOB* visitor = new BOB(*gsg9alaufActor);
    visitor->counter = row.counter;
    visitor->pathStop = -1;
    visitor->StartPath();
    visitor->pathIndex = 2;
    visitor->layer = 6;
    visitor->pathPointStart = static_cast<int>(fakeClock()) - 1400;
    drawList->Add(visitor);
    drawFrame(1);
    EXPECT_EQ(3, visitor->pathIndex);
    EXPECT_EQ(5, visitor->layer);
    EXPECT_TRUE(drawListIsSorted());
    for (int k = 0; k < ladderCount; k++) EXPECT_EQ(row.claimsAfter[k], ladderClaim[k]) << "ladder " << k;
    drawList->Remove(visitor);
    delete visitor;
  }
}

TEST_F(FrameDrawing, ActorsFallingOutAtTheBottomPlayTheirFallAndAScream) {
  if (!mixerOpen) GTEST_SKIP() << "no audio driver";
  struct Row {
    BOB** templateActor;
    int animation, y;
    bool fall, scream;
  } rows[] = {{&gsg9alaufActor, 7, 431, true, true},  {&beamterlaufActor, 9, 500, true, true},
              {&gsg9alaufActor, 0, 431, false, false}, {&gsg9alaufActor, 7, 430, false, false},
              {&gsg9alaufActor, 7, -100, false, false}, {&vwbusActor, 2, 431, true, false}};
  // An actor is removed when y passes 430 or when it lies wholly above the screen. The fall sound
  // (sounds[2] on channelFall) plays for gsg9alaufActor animation 7, beamterlaufActor animation 9
  // and vwbusActor animation 2. Animation 0 at y 431 is removed silently, and only the walkers'
  // falls bring a scream.
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "kind " << (*row.templateActor)->kind << " y " << row.y);
    markChannels();
    BOB* actor = addActor(*row.templateActor, 5, 1, 600, row.y, row.animation);
    // With EWEG2 in the bus's sounds[2], its fall sound is a chunk other than BGS1.
    if (actor->kind == kindBus) actor->sounds[2] = EWEG2;
    Mix_Chunk* fall = actor->sounds[2];
    int kind = actor->kind;
    bool removed = row.y > 430 || row.y < -actor->height;
    drawFrame(1);
    EXPECT_EQ(removed ? 0 : 1, countOfKind(kind));
    EXPECT_EQ(row.fall ? fall : BGS1, Mix_GetChunk(channelFall));
    Mix_Chunk* scream = Mix_GetChunk(channelScream);
    bool screamed = std::find(std::begin(screamSamples), std::end(screamSamples), scream) !=
                    std::end(screamSamples);
    EXPECT_EQ(row.scream, screamed);
    deleteGameActors();
  }
}

TEST_F(FrameDrawing, AFinishedWreckCrashesAudiblyWhenItIsDeleted) {
  if (!mixerOpen) GTEST_SKIP() << "no audio driver";
  markChannels();
  BOB* wreck = addActor(ballon05Actor, 2, 0, 600, 100);
  // Animation -1 marks the wreck as finished. One still frame deletes it and plays the template's
  // sounds[2] on channelFall.
  wreck->SelectAnimation(-1);
  drawFrame(0);
  EXPECT_EQ(0, countOfKind(kindBalloonWreck));
  EXPECT_EQ(ballon05Actor->sounds[2], Mix_GetChunk(channelFall));
}

TEST_F(FrameDrawing, SwitchedOffActorsAreDeletedButNeverTheHero) {
  // The first rooster is switched off with animation -1, and the hero is moved to y 600. One frame
  // deletes only that rooster, sets the hero's animation to -1 while keeping it listed, and prints
  // the alarm line.
  BOB* first = addActor(hahnActor, 4, 0, 300, 300);
  addActor(hahnActor, 4, 0, 310, 300);
  first->SelectAnimation(-1);
  zboeseActor->SetPosition(500, 600);
  int before = drawList->Count();
  ::testing::internal::CaptureStdout();
  drawFrame(1);
  std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ("***********************ALAAAAAAARM**********************\n", printed);
  EXPECT_EQ(before - 1, drawList->Count());
  EXPECT_EQ(1, countOfKind(kindRooster));
  EXPECT_EQ(1, countOfKind(kindHero));
  EXPECT_EQ(-1, zboeseActor->currentAnimation);
  EXPECT_TRUE(drawListIsSorted());
}

TEST_F(FrameDrawing, AStillFrameMovesNothingAndHasNoHud) {
  BOB* rooster = new BOB(*hahnActor);
  rooster->StartPath();
  drawList->Add(rooster);
  // 400 units pass on the fake clock, yet drawFrame(0) leaves position and frame unchanged and
  // draws no clock icon at (598, 440). drawFrame(1) then moves the rooster along its path and
  // draws the HUD.
  advanceFakeClock(400);
  Uint16 clockIcon = colourOf(leftFillOf("uhr.bmp"));
  drawFrame(0);
  EXPECT_EQ(200, rooster->x);
  EXPECT_EQ(320, rooster->y);
  EXPECT_EQ(0, rooster->currentFrame);
  EXPECT_NE(clockIcon, screenPixel(598, 440));
  drawFrame(1);
  EXPECT_EQ(213, rooster->x);
  EXPECT_EQ(278, rooster->y);
  EXPECT_EQ(clockIcon, screenPixel(598, 440));
}

TEST_F(FrameDrawing, TheHudShowsTheHeldWeaponAndThePressure) {
  struct Row {
    int weapon, pressure;
    const char* head;
    const char* plunger;
    const char* swatter;
    const char* gauge;
  } rows[] = {{weaponGun, 0, "mkopf2.bmp", "puempel1.bmp", "klatsche1.bmp", "monometer01.bmp"},
              {weaponPlunger, 2, "mkopf1.bmp", "puempel2.bmp", "klatsche1.bmp", "monometer03.bmp"},
              {weaponSwatter, 3, "mkopf1.bmp", "puempel1.bmp", "klatsche2.bmp", "monometer04.bmp"},
              {weaponSwatter, 9, "mkopf1.bmp", "puempel1.bmp", "klatsche2.bmp", "monometer04.bmp"}};
  // Pressures 0, 2 and 3 show gauge pictures 01, 03 and 04, and pressure 9 also shows 04. The head
  // is mkopf2.bmp with the gun and mkopf1.bmp otherwise, and the held weapon's icon switches to
  // its second picture.
  for (const Row& row : rows) {
    weapon = row.weapon;
    pressure = row.pressure;
    drawFrame(1);
    SCOPED_TRACE(row.weapon);
    EXPECT_EQ(colourOf(leftFillOf(row.head)), screenPixel(34, 436));
    EXPECT_EQ(colourOf(leftFillOf(row.plunger)), screenPixel(82, 432));
    EXPECT_EQ(colourOf(leftFillOf(row.swatter)), screenPixel(122, 432));
    EXPECT_EQ(colourOf(leftFillOf(row.gauge)), screenPixel(6, 444));
  }
}

TEST(ClockText, ShowsTheTimeOfDayRoundedToTheMinute) {
  struct Row {
    float clock;
    const char* text;
  } rows[] = {{0, "07:00"},     {359.6f, "13:00"}, {720, "19:00"},  {330, "12:30"},
              {659.5f, "18:00"}, {59.4f, "07:59"}, {59.5f, "08:00"}, {0.49f, "07:00"}};
  // The clock counts minutes from 07:00 and rounds to the nearest minute: 59.4 gives 07:59, 59.5
  // gives 08:00, and 359.6 rounds to 360, which is 13:00.
  for (const Row& row : rows) EXPECT_EQ(row.text, clockText(row.clock)) << row.clock;
}

}  // namespace
