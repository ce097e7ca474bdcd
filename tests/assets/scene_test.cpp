/*
 * Checks what SetUpScene leaves in the game's global pictures, samples, actors, fonts, layers and
 * scenery after it reads a zandor.dat archive. Each test installs the fake platform, calls
 * SetUpScene on an archive written once into a test folder and then inspects the globals; TearDown
 * closes the archive and uninstalls the platform. Sound tests open a test mixer or skip, and they
 * run SetUpScene again with sound off before closing the mixer. The failure tests match
 * SetUpScene's returned error count against the messages the fake platform shows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "assets/entrylist.h"
#include "assets/scene.h"
#include "state/gamestate.h"
#include "support/fakeplatform.h"
#include "support/testarchive.h"
#include "support/testaudio.h"

namespace {

// Writes the archive only on the first call and keeps the folder in a static, so every later test
// reads the same files; a test that needs different entries has to write its own folder, as the
// missing-sample test does.
std::string completeArchiveFolder() {
  static std::string folder;
  if (folder.empty()) {
    folder = newTestFolder();
    writeTestArchive(folder);
  }
  return folder;
}

// Reads one palette index from an 8-bit surface; rows are stepped by pitch rather than width
// because a surface's rows may be padded, and x and y must lie inside the picture.
Uint8 pixelIndex(SDL_Surface* picture, int x, int y) {
  return static_cast<Uint8*>(picture->pixels)[y * picture->pitch + x];
}

class SceneSetUp : public ::testing::Test {
 protected:
  void SetUp() override { installFakePlatform(); }
  void TearDown() override {
    CloseArchive();
    uninstallFakePlatform();
  }
  // Passes withSound straight to SetUpScene and returns its error count, which is 0 when every
  // entry loaded.
  int setUpComplete(int withSound = 0) {
    return SetUpScene(completeArchiveFolder().c_str(), "zandor.dat", withSound);
  }
};

// Gathers the address of every global sample pointer, named ones and each array slot, so one loop
// can check them all before or after set-up.
std::vector<Mix_Chunk**> everySampleHolder() {
  std::vector<Mix_Chunk**> holders = {&BGS1,    &BGS1A,    &MSCHSS03, &PSCHUSS, &EWEG2,
                                      &MITACH,  &TRFFR011, &HNDKLTSC, &PQUITS,  &DAMPF2,
                                      &HNDKLTS3, &titleMusic};
  // The loop variable is a reference, so its address is the array's own slot and not a local copy.
  for (Mix_Chunk*& sample : screamSamples) holders.push_back(&sample);
  for (Mix_Chunk*& sample : musicBank) holders.push_back(&sample);
  for (Mix_Chunk*& sample : klatscheHitVoices) holders.push_back(&sample);
  for (Mix_Chunk*& sample : puempelHitVoices) holders.push_back(&sample);
  for (Mix_Chunk*& sample : mgHitVoices) holders.push_back(&sample);
  for (Mix_Chunk*& sample : hahnHitVoices) holders.push_back(&sample);
  return holders;
}

std::vector<BOB*> everyActor() {
  return {geierActor,  mkmanoActor,   gsg9alaufActor, gsg9blaufActor, beamterlaufActor, ballonActor,
          ballon05Actor, mkopf1Actor, vwbusActor,     hahnActor,      zboeseActor};
}

TEST_F(SceneSetUp, CompleteArchiveLoadsWithoutErrorAndLeavesTheStreamAtItsEnd) {
  EXPECT_EQ(0, setUpComplete());
  EXPECT_TRUE(shownMessages().empty());
  // zlib's gzgetc returns -1 at end of stream, so every byte of the archive was consumed and none
  // was left unread.
  EXPECT_EQ(-1, gzgetc(archiveStream));
  EXPECT_EQ(325u, archiveEntryOrder().size());
  EXPECT_EQ(180000u, timeLimit);
}

TEST_F(SceneSetUp, EveryPictureHolderIsFilled) {
  ASSERT_EQ(0, setUpComplete());
  SDL_Surface* pictures[] = {intro1,    startPictures[0], startPictures[4], button1,   button2,
                             button3,   abspann,          turmklein,        uhr,       monometer[0],
                             monometer[3], mkopf1,        puempel1,         klatsche1, mkopf2,
                             puempel2,  klatsche2,        maschine,         sonnenmaske, sonnenfarbe3,
                             gerueststangen, baustelle,   turm,             leiter,    sunWorkSurface,
                             scaffoldRight, scaffoldLeft};
  for (SDL_Surface* picture : pictures) EXPECT_NE(nullptr, picture);
  for (BOB* actor : everyActor()) EXPECT_NE(nullptr, actor);
  for (BitmapFont* font : {fontbuntklein, fontbuntmini, fontswmini}) {
    ASSERT_NE(nullptr, font);
    EXPECT_NE(nullptr, font->sheet);
  }
  EXPECT_EQ(39, fontbuntklein->glyphWidth);
  EXPECT_EQ(33, fontbuntklein->glyphHeight);
  EXPECT_EQ(19, fontswmini->glyphWidth);
  EXPECT_EQ(16, fontbuntmini->glyphHeight);
}

// With sound off the sample entries still have to be passed over in the stream; if they were not,
// the pictures stored after them would be read from the wrong place and fail.
TEST_F(SceneSetUp, WithSoundOffEverySampleIsNullYetThePicturesAfterThemLoad) {
  ASSERT_EQ(0, setUpComplete(0));
  for (Mix_Chunk** holder : everySampleHolder()) EXPECT_EQ(nullptr, *holder);
  for (BOB* actor : everyActor()) {
    for (Mix_Chunk* sound : actor->sounds) EXPECT_EQ(nullptr, sound);
  }
  EXPECT_NE(nullptr, startPictures[0]);
}

TEST_F(SceneSetUp, WithSoundOnEverySampleLoadsAndSharedSamplesAreTheSameObject) {
  // Skipped rather than failed where no audio driver can be opened.
  if (!openTestMixer()) GTEST_SKIP() << "no audio driver";
  ASSERT_EQ(0, setUpComplete(1));
  for (Mix_Chunk** holder : everySampleHolder()) EXPECT_NE(nullptr, *holder);
  // Equal pointers show that one sample serves both holders instead of being loaded twice.
  EXPECT_EQ(musicBank[0], titleMusic);
  EXPECT_EQ(HNDKLTSC, hahnActor->sounds[1]);
  EXPECT_NE(nullptr, hahnActor->sounds[0]);
  // Lists, per actor, the sound slots 0 to 3 that must be filled; every slot not listed must stay
  // null.
  struct Slots {
    BOB* actor;
    std::vector<int> filled;
  } rows[] = {{gsg9alaufActor, {1, 2, 3}}, {gsg9blaufActor, {1, 2, 3}}, {beamterlaufActor, {1, 2}},
              {ballonActor, {1, 3}},       {ballon05Actor, {2}},        {vwbusActor, {0}},
              {zboeseActor, {0}}};
  for (const Slots& row : rows) {
    for (int slot = 0; slot < 4; slot++) {
      bool filled = std::find(row.filled.begin(), row.filled.end(), slot) != row.filled.end();
      EXPECT_EQ(filled, row.actor->sounds[slot] != nullptr) << "kind " << row.actor->kind << " slot " << slot;
    }
  }
  EXPECT_EQ(gsg9alaufActor->sounds[2], beamterlaufActor->sounds[2]);
  // A second set-up with sound off releases the samples while the mixer is still open;
  // closeTestMixer has to come after it.
  SetUpScene(completeArchiveFolder().c_str(), "zandor.dat", 0);  // frees the samples while the mixer is open
  closeTestMixer();
}

// The player's volumes go onto the samples: the music's onto the loops and the two pieces of the
// working day, the effects' onto every other sample (voices and actors' sounds too).
TEST_F(SceneSetUp, PlayersVolumesGoOntoMusicAndEffectsApart) {
  if (!openTestMixer()) GTEST_SKIP() << "no audio driver";
  ASSERT_EQ(0, setUpComplete(1));
  setSceneVolumes(50, 20);
  // With MIX_MAX_VOLUME at 128, effects 50 gives 64 and music 20 gives 128 * 20 / 100 = 2560 /
  // 100, truncated to 25.
  const int effects = MIX_MAX_VOLUME / 2, music = MIX_MAX_VOLUME * 20 / 100;
  for (Mix_Chunk* sample : {musicBank[0], musicBank[musicBankSize - 1], BGS1, BGS1A}) {
    // A volume of -1 makes Mix_VolumeChunk report the chunk's volume without changing it.
    EXPECT_EQ(music, Mix_VolumeChunk(sample, -1));
  }
  for (Mix_Chunk* sample : {PSCHUSS, HNDKLTS3, klatscheHitVoices[0], hahnActor->sounds[0], vwbusActor->sounds[0]}) {
    EXPECT_EQ(effects, Mix_VolumeChunk(sample, -1));
  }
  setSceneVolumes(100, 100);
  // 100 percent maps to the full MIX_MAX_VOLUME.
  EXPECT_EQ(MIX_MAX_VOLUME, Mix_VolumeChunk(BGS1, -1));
  SetUpScene(completeArchiveFolder().c_str(), "zandor.dat", 0);  // frees the samples while the mixer is open
  closeTestMixer();
}

// A twin holds the mirror image of each of its source's frames, in order or reversed.
TEST_F(SceneSetUp, MirroredTwinsShowTheirSourcesFramesMirrored) {
  ASSERT_EQ(0, setUpComplete());
  // Each row names the mirrored animation's slot, the slot it copies, whether the frame order is
  // reversed, and the frame count both must share.
  struct Twin {
    BOB** actor;
    int slot, source;
    bool reversed;
    int frames;
  } twins[] = {{&gsg9alaufActor, 1, 0, false, 10}, {&gsg9alaufActor, 3, 2, false, 1},
               {&gsg9alaufActor, 8, 7, false, 8},  {&gsg9blaufActor, 10, 9, false, 4},
               {&beamterlaufActor, 16, 15, false, 4}, {&beamterlaufActor, 18, 17, false, 6},
               {&zboeseActor, 2, 1, false, 10},    {&zboeseActor, 4, 3, true, 7},
               {&zboeseActor, 6, 5, false, 4}};
  for (const Twin& row : twins) {
    BOB* actor = *row.actor;
    Animation* twin = actor->GetAnimation(row.slot);
    Animation* source = actor->GetAnimation(row.source);
    ASSERT_NE(nullptr, twin);
    ASSERT_EQ(row.frames, twin->frameCount) << "slot " << row.slot;
    ASSERT_EQ(row.frames, source->frameCount);
    // The twin owns surfaces of its own, so its frame pointers must differ from the source's.
    EXPECT_EQ(1, twin->ownsFrames);
    EXPECT_EQ(source->playMode, twin->playMode);
    for (int i = 0; i < row.frames; i++) {
      // For a reversed twin of 7 frames, twin frame 0 is checked against source frame 6 and twin
      // frame 6 against source frame 0.
      SDL_Surface* original = source->frames[row.reversed ? row.frames - 1 - i : i];
      SDL_Surface* mirror = twin->frames[i];
      EXPECT_NE(original, mirror);
      // A horizontal flip moves column w-1 to column 0, so the two end pixels of the top row must
      // swap places between original and mirror.
      EXPECT_EQ(pixelIndex(original, original->w - 1, 0), pixelIndex(mirror, 0, 0))
          << "kind " << actor->kind << " slot " << row.slot << " frame " << i;
      EXPECT_EQ(pixelIndex(original, 0, 0), pixelIndex(mirror, mirror->w - 1, 0));
    }
  }
  EXPECT_EQ(19, beamterlaufActor->animationCount);
  EXPECT_EQ(11, gsg9alaufActor->animationCount);
  EXPECT_EQ(12, zboeseActor->animationCount);
}

// These one-frame animations reuse a frame of another animation or a standalone picture by
// pointer, and ownsFrames 0 marks that the surface is not theirs.
TEST_F(SceneSetUp, SharedFramesPointAtTheirSourceAndOwnNothing) {
  ASSERT_EQ(0, setUpComplete());
  struct Shared {
    Animation* animation;
    SDL_Surface* frame;
  } rows[] = {{gsg9alaufActor->GetAnimation(2), gsg9alaufActor->GetAnimation(0)->frames[3]},
              {gsg9blaufActor->GetAnimation(2), gsg9blaufActor->GetAnimation(0)->frames[3]},
              {zboeseActor->GetAnimation(8), zboeseActor->GetAnimation(7)->frames[0]},
              {mkopf1Actor->GetAnimation(0), mkopf1}};
  for (const Shared& row : rows) {
    ASSERT_EQ(1, row.animation->frameCount);
    EXPECT_EQ(row.frame, row.animation->frames[0]);
    EXPECT_EQ(0, row.animation->ownsFrames);
    EXPECT_EQ(playHold, row.animation->playMode);
  }
}

TEST_F(SceneSetUp, ActorsCarryTheirKindsPointsAndPaths) {
  ASSERT_EQ(0, setUpComplete());
  struct Row {
    BOB** actor;
    int kind, points, alive, counter, pathLength, pathStop, altPathLength, animations;
  } rows[] = {{&geierActor, 0, -1, 0, -1, 0, -1, 0, 1},
              {&mkmanoActor, 505, -1, 0, -1, 0, -1, 0, 4},
              {&gsg9alaufActor, 1003, 150, 1, -1, 32, 1, 2, 11},
              {&gsg9blaufActor, 1004, 175, 1, -1, 32, 1, 2, 11},
              {&beamterlaufActor, 1002, 100, 1, -1, 32, 1, 2, 19},
              {&ballonActor, 1005, 1500, 1, 0, 2, -1, 0, 4},
              {&ballon05Actor, 1008, -1, 0, -1, 1, -1, 0, 1},
              {&mkopf1Actor, 0, -1, 0, -1, 1, -1, 0, 1},
              {&vwbusActor, 1006, -1, 0, 1, 8, -1, 0, 3},
              {&hahnActor, 1007, 1000, 1, -1, 3, -1, 0, 2},
              {&zboeseActor, 1001, -1, 0, -1, 0, -1, 0, 12}};
  for (const Row& row : rows) {
    BOB* actor = *row.actor;
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(row.kind, actor->kind);
    EXPECT_EQ(row.points, actor->points);
    EXPECT_EQ(row.alive, actor->alive);
    EXPECT_EQ(row.counter, actor->counter);
    EXPECT_EQ(row.pathLength, actor->pathLength);
    EXPECT_EQ(row.pathStop, actor->pathStop);
    EXPECT_EQ(row.altPathLength, actor->altPathLength);
    EXPECT_EQ(row.animations, actor->animationCount);
  }
  EXPECT_EQ(5, zboeseActor->layer);
  EXPECT_EQ(0, zboeseActor->inFront);
  EXPECT_EQ(50, zboeseActor->frameDelay);
  EXPECT_EQ(4, mkmanoActor->layer);
  EXPECT_EQ(1704, mkmanoActor->x);
  EXPECT_EQ(222, mkmanoActor->y);
  EXPECT_EQ(0, geierActor->currentAnimation);
  EXPECT_EQ(playPingPong, geierActor->GetAnimation(0)->playMode);
  EXPECT_EQ(520, geierActor->x);
  EXPECT_EQ(80, gsg9alaufActor->frameDelay);
  EXPECT_EQ(playLoop, beamterlaufActor->GetAnimation(9)->playMode);
  EXPECT_EQ(playOnce, gsg9alaufActor->GetAnimation(9)->playMode);
  EXPECT_EQ(5, hahnActor->GetAnimation(1)->frameCount);
}

// Converted while copied into the actors, so a second set-up converts the same totals again.
TEST_F(SceneSetUp, PathSpeedsAreConvertedOnceEvenWhenSetUpRunsAgain) {
  // Setting up twice shows the per-unit speeds are worked out from totals that the second run
  // finds unchanged.
  ASSERT_EQ(0, setUpComplete());
  ASSERT_EQ(0, setUpComplete());
  struct Row {
    const char* what;
    const PathPoint* point;
    float speedX, speedY;
    int duration;
  } rows[] = {{"gsg9a alt 0", &gsg9alaufActor->altPath[0], 5.0f / 2200.0f, 0, 2200},
              {"gsg9a alt 1", &gsg9alaufActor->altPath[1], 0, 0.26f, 1000},
              {"gsg9b alt 0", &gsg9blaufActor->altPath[0], 5.0f / 1200.0f, 0, 1200},
              {"official alt 0", &beamterlaufActor->altPath[0], 0.01f, 0, 500},
              {"balloon 0", &ballonActor->path[0], -625.0f / 20000.0f, 90.0f / 20000.0f, 20000},
              {"balloon 1", &ballonActor->path[1], 0, -200.0f / 5500.0f, 5500},
              {"wreck 0", &ballon05Actor->path[0], 0, 0.1f, 1000},
              {"head 0", &mkopf1Actor->path[0], -1, -2, 10000},
              {"rooster 0", &hahnActor->path[0], 16.0f / 500.0f, -52.0f / 500.0f, 500},
              {"rooster 2", &hahnActor->path[2], -16.0f / 500.0f, 52.0f / 500.0f, 500},
              {"bus 0", &vwbusActor->path[0], -0.4f, 0, 2250},
              {"bus 7", &vwbusActor->path[7], -0.4f, 0, 2500}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FLOAT_EQ(row.speedX, row.point->speedX);
    EXPECT_FLOAT_EQ(row.speedY, row.point->speedY);
    EXPECT_EQ(row.duration, row.point->duration);
  }
  // The source table still holds the total, which is why a second set-up converts it the same way.
  EXPECT_FLOAT_EQ(5.0f, gsg9aAltPath[0].speedX);
  // The walkers' main paths are copied unconverted, so -1000 is still a total here.
  EXPECT_FLOAT_EQ(-1000.0f, gsg9alaufActor->path[0].speedX) << "walkers keep the totals until a game starts";
}

TEST_F(SceneSetUp, TheOfficialWalksTheScaffoldOnePixelHigher) {
  ASSERT_EQ(0, setUpComplete());
  // A second set-up must not lower the official's points a second time.
  ASSERT_EQ(0, setUpComplete());
  for (int i = 0; i < walkerPathLength; i++) {
    // Points 3 through 9 of the official's copy sit one pixel above the shared walker path:
    // walkerPath[3].y is 250, so the official's point 3 is 249.
    bool lowered = i >= 3 && i <= 9;
    EXPECT_EQ(walkerPath[i].y - (lowered ? 1 : 0), beamterlaufActor->path[i].y) << i;
    EXPECT_EQ(walkerPath[i].y, gsg9alaufActor->path[i].y) << i;
    EXPECT_EQ(walkerPath[i].y, gsg9blaufActor->path[i].y) << i;
  }
  EXPECT_EQ(250, walkerPath[3].y);
  EXPECT_EQ(249, beamterlaufActor->path[9].y);
}

TEST_F(SceneSetUp, NineLayersWithPicturesWhereTheTableNamesThem) {
  ASSERT_EQ(0, setUpComplete());
  ASSERT_EQ(9, layerCount);
  ASSERT_EQ(9, layerList->Count());
  EXPECT_EQ(2560, maxScroll);
  // Expected top row and height per layer; a height of 0 means the layer has no picture and then
  // also a width of 0, while each pictured layer is 700 wide.
  const int rows[9] = {0, 264, 161, 0, 289, 0, 330, 0, 425};
  const int heights[9] = {300, 80, 150, 0, 60, 0, 100, 0, 55};
  for (int i = 0; i < 9; i++) {
    Layer* layer = layerAt(i);
    ASSERT_NE(nullptr, layer);
    bool hasPicture = heights[i] > 0;
    EXPECT_EQ(hasPicture, layer->picture != nullptr) << i;
    EXPECT_EQ(hasPicture ? 700 : 0, layer->width) << i;
    EXPECT_EQ(heights[i], layer->height) << i;
    EXPECT_EQ(rows[i], layer->y) << i;
    EXPECT_EQ(3200, layer->rightBound) << i;
  }
  // Indices outside 0 to 8 give null on both sides rather than reading past the list.
  EXPECT_EQ(nullptr, layerAt(9));
  EXPECT_EQ(nullptr, layerAt(-1));
}

TEST_F(SceneSetUp, SceneryItemsComeInTheirOrderWithTheirAnimations) {
  ASSERT_EQ(0, setUpComplete());
  struct Row {
    // Rows are in the list's order, which differs from kind order; secondFrames 0 means the item
    // has no second animation.
    int kind, x, y, layer, inFront, frameDelay, frames, secondFrames, playMode;
  } rows[] = {{501, 135, 211, 2, 1, -1, 1, 0, playHold},   {502, 500, 200, 3, 1, 100, 4, 0, playLoop},
              {504, 1578, 312, 4, 1, 100, 1, 3, playHold}, {506, 1659, 197, 4, 1, -1, 1, 7, playHold},
              {508, 1514, 170, 4, 1, 150, 4, 0, playLoop}, {509, 1790, 293, 4, 1, 200, 4, 0, playLoop},
              {507, 1786, 188, 4, 1, 200, 4, 0, playLoop}, {510, 1780, 90, 4, 1, 200, 5, 0, playLoop},
              {503, 1515, 233, 4, 1, -1, 1, 1, playHold},  {511, 1500, 200, 4, 0, 50, 6, 0, playOnce}};
  ASSERT_EQ(10, sceneryList->Count());
  for (int i = 0; i < 10; i++) {
    const Row& row = rows[i];
    const SceneryItem* item = static_cast<SceneryItem*>(sceneryList->Get(i));
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(row.kind, item->kind);
    EXPECT_EQ(row.x, item->x);
    EXPECT_EQ(row.y, item->y);
    EXPECT_EQ(row.layer, item->layer);
    EXPECT_EQ(row.inFront, item->inFront);
    EXPECT_EQ(row.frameDelay, item->frameDelay);
    ASSERT_NE(nullptr, item->animation);
    EXPECT_EQ(row.frames, item->animation->frameCount);
    EXPECT_EQ(row.playMode, item->animation->playMode);
    EXPECT_EQ(row.secondFrames, item->secondAnimation ? item->secondAnimation->frameCount : 0);
  }
  // Item 3 is kind 506, whose 7-frame second animation plays back and forth.
  const SceneryItem* whistle = static_cast<SceneryItem*>(sceneryList->Get(3));
  EXPECT_EQ(playPingPong, whistle->secondAnimation->playMode);
}

TEST_F(SceneSetUp, TheSunPicturesCarryTheirOwnColourKeys) {
  ASSERT_EQ(0, setUpComplete());
  // sunWorkSurface is a separate copy of sonnenfarbe3's pixels that carries a colour key of its
  // own, while sonnenfarbe3 stays unkeyed and sonnenmaske is keyed on index 1.
  EXPECT_TRUE(sunWorkSurface->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(testKeyIndex, sunWorkSurface->format->colorkey);
  EXPECT_FALSE(sonnenfarbe3->flags & SDL_SRCCOLORKEY);
  EXPECT_TRUE(sonnenmaske->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(1u, sonnenmaske->format->colorkey);
  EXPECT_NE(sonnenfarbe3, sunWorkSurface);
  EXPECT_EQ(sonnenfarbe3->w, sunWorkSurface->w);
  EXPECT_EQ(pixelIndex(sonnenfarbe3, 10, 200), pixelIndex(sunWorkSurface, 10, 200));
}

// The ladder's transparent left half leaves the scaffold as it was.
TEST_F(SceneSetUp, ScaffoldsAreTwoSurfacesWithTheirLadderDrawnIn) {
  ASSERT_EQ(0, setUpComplete());
  ASSERT_NE(scaffoldLeft, scaffoldRight);
  // geruest.bmp appears twice in the archive; the search from the first match onward finds the
  // second, and the first becomes scaffoldRight.
  int firstScaffold = entryIndexOf("geruest.bmp");
  int secondScaffold = entryIndexOf("geruest.bmp", firstScaffold + 1);
  struct Row {
    SDL_Surface* scaffold;
    int scaffoldEntry;
    const char* ladder;
  } rows[] = {{scaffoldRight, firstScaffold, "leiterkleinrechts.bmp"},
              {scaffoldLeft, secondScaffold, "leiterkleinlinks.bmp"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ladder);
    // Each test picture is filled with a value tied to its entry, so a pixel's value tells which
    // entry it came from.
    Uint8 scaffoldFill = testPictureFill(row.scaffoldEntry);
    Uint8 ladderFill = testPictureFill(entryIndexOf(row.ladder));
    EXPECT_EQ(scaffoldFill, pixelIndex(row.scaffold, 7, 2)) << "above the ladder";
    // At x 2 the ladder's left half is its key colour, so the scaffold's own fill shows through.
    EXPECT_EQ(scaffoldFill, pixelIndex(row.scaffold, 2, 10)) << "under the ladder's key colour";
    EXPECT_EQ(ladderFill, pixelIndex(row.scaffold, 7, 10));
    EXPECT_EQ(ladderFill, pixelIndex(row.scaffold, 9, 19));
    EXPECT_EQ(scaffoldFill, pixelIndex(row.scaffold, 10, 10)) << "right of the ladder";
  }
}

TEST_F(SceneSetUp, AMissingSampleLosesThePlaceAndEveryLaterRequestFails) {
  std::string folder = newTestFolder();
  TestArchive archive;
  // Leaving one sample out shifts every later entry in the stream, so all of them fail: more than
  // 100 errors, one message each, and the surfaces built at the end stay null.
  archive.missingEntry = entryIndexOf("FALL01.wav");
  ASSERT_TRUE(writeTestArchive(folder, archive));
  int errors = SetUpScene(folder.c_str(), "zandor.dat", 0);
  ASSERT_FALSE(shownMessages().empty());
  EXPECT_EQ("Couldn't load 'FALL01.wav'.\n", shownMessages()[0]);
  EXPECT_GT(errors, 100);
  EXPECT_EQ(static_cast<int>(shownMessages().size()), errors);
  EXPECT_EQ(nullptr, sunWorkSurface);
  EXPECT_EQ(nullptr, scaffoldRight);
}

// The program cycle ends the program on this refusal (the real binary's test sees exit code 1).
TEST_F(SceneSetUp, AnArchiveThatCannotBeOpenedIsReportedAndRefused) {
  // The message joins folder and file name as given, so the folder must end with its separator.
  EXPECT_EQ(unopenedArchive, SetUpScene("./no-such-folder/", "zandor.dat", 0));
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ("Couldn't open './no-such-folder/zandor.dat'!\n", shownMessages()[0]);
}

}  // namespace

namespace {

// The archive the generator made for this build, read the way the game reads it.
TEST_F(SceneSetUp, TheGeneratedArchiveLoadsWithoutError) {
  // FEIERABENDJOB_BUILD_DIR is given by the build; when no archive has been generated there, the
  // test is skipped instead of failing.
  std::string folder = std::string(FEIERABENDJOB_BUILD_DIR) + "/";
  std::FILE* archive = std::fopen((folder + "zandor.dat").c_str(), "rb");
  if (!archive) GTEST_SKIP() << "no generated archive in this build";
  std::fclose(archive);
  EXPECT_EQ(0, SetUpScene(folder.c_str(), "zandor.dat", 0));
  EXPECT_TRUE(shownMessages().empty());
  EXPECT_EQ(-1, gzgetc(archiveStream));
  EXPECT_EQ(60, sonnenmaske->w);
  EXPECT_EQ(60, sonnenmaske->h);
  EXPECT_GE(sonnenfarbe3->h, 335);
  // Every layer that has a picture must be at least 640 wide; layers without one are left out of
  // the check.
  for (int i = 0; i < layerCount; i++) {
    Layer* layer = layerAt(i);
    if (layer->picture) {
      EXPECT_GE(layer->width, 640) << "layer " << i;
    }
  }
}

}  // namespace
