/*
 * Tests the loaders that pull pictures, frame series and samples out of the archive in reading
 * order. Each test collects entries in a TestArchive, writes and opens it, then calls LoadPicture,
 * LoadFrames or LoadSample with a shared error counter. Messages go to the fake platform and are
 * read back through shownMessages. The reader moves forward only, so several tests load a
 * following entry to prove that a loader consumed exactly its own entries. This holds when
 * decoding fails and when sound is off.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "assets/loaders.h"
#include "support/fakeplatform.h"
#include "support/testsurfaces.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// The archive of one test: entries are collected, then written and opened for the loaders.
struct TestArchive {
  // Each TestArchive brings its own fake platform, so tests that build one archive per case see an
  // empty message list each time.
  FakePlatformScope platform;
  std::string path = std::string(::testing::TempDir()) + "loaders.dat";
  std::vector<unsigned char> stream;
  // Passed to the loaders, which add one for each failed entry.
  int errors = 0;

  void add(const std::string& name, const Bytes& data) {
    std::string error;
    ASSERT_TRUE(appendArchiveEntry(stream, name, data.data(), data.size(), &error)) << error;
  }
  // Call once, after every add; the whole stream is written and opened in one go.
  void open() {
    std::string error;
    ASSERT_TRUE(writeArchiveFile(path, stream, &error)) << error;
    ASSERT_EQ(0, OpenArchive("", path.c_str()));
  }
  // Closes the reader before deleting the file it read from.
  ~TestArchive() {
    CloseArchive();
    std::remove(path.c_str());
  }
};

// Width and height tell entries apart, so a test can check which entry a loader actually took.
Bytes smallBmp(int width = 3, int height = 2, Uint8 fill = 5) {
  SDL_Surface* surface = makePalettedSurface(width, height);
  SDL_FillRect(surface, nullptr, fill);
  Bytes bytes = bmpBytes(surface);
  SDL_FreeSurface(surface);
  return bytes;
}

// Starts with 'B' but lacks the "BM" bitmap signature, so it decodes neither as a bitmap nor as a
// wave.
const Bytes notABitmap = {'B', 'X', 'n', 'o', 'p', 'e', 0, 1, 2, 3};

// Writes the low byte first: 22050 (0x5622) with size 2 becomes 0x22, 0x56.
void putLittleEndian(Bytes& bytes, Uint32 value, int size) {
  for (int i = 0; i < size; i++) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A short 16-bit mono PCM WAVE file.
Bytes smallWave() {
  const int sampleCount = 64;
  Bytes bytes = {'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk and
  // 8 for the data header make 36, plus 128 sample bytes gives 164.
  putLittleEndian(bytes, 36 + sampleCount * 2, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<unsigned char>(c));
  putLittleEndian(bytes, 16, 4);
  putLittleEndian(bytes, 1, 2);      // PCM
  putLittleEndian(bytes, 1, 2);      // mono
  putLittleEndian(bytes, 22050, 4);  // samples per second
  putLittleEndian(bytes, 44100, 4);  // bytes per second
  putLittleEndian(bytes, 2, 2);      // block align
  putLittleEndian(bytes, 16, 2);     // bits per sample
  for (char c : std::string("data")) bytes.push_back(static_cast<unsigned char>(c));
  putLittleEndian(bytes, sampleCount * 2, 4);
  // A ramp from 0 to 15000 in steps of 1000, repeated four times over the 64 samples.
  for (int i = 0; i < sampleCount; i++) putLittleEndian(bytes, (i % 16) * 1000, 2);
  return bytes;
}

// An open mixer on the dummy audio driver, needed to decode samples.
struct OpenMixer {
  // Stays false if either the audio subsystem or the mixer fails to open; the sound test asserts
  // on it.
  bool open = false;
  OpenMixer() {
    // Overwrite flag 0 keeps any driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return;
    open = Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0;
  }
  ~OpenMixer() {
    if (open) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// A marker address that is only compared, never drawn: loaders must leave their output variable
// unchanged when they fail.
SDL_Surface* const untouched = reinterpret_cast<SDL_Surface*>(0x1234);

}  // namespace

TEST(Loaders, FrameSeriesRequestsNumberedEntriesInOrder) {
  struct Case {
    const char* name;
    int first, last;
    std::vector<std::string> entries;
    int frames;
  };
  // Numbers get two digits (5 becomes 05), and first after last asks for nothing at all.
  const Case cases[] = {
      {"0 to 3", 0, 3, {"wolke00.bmp", "wolke01.bmp", "wolke02.bmp", "wolke03.bmp"}, 4},
      {"one frame", 5, 5, {"wolke05.bmp"}, 1},
      {"two digits and more", 9, 10, {"wolke09.bmp", "wolke10.bmp"}, 2},
      {"first after last", 3, 2, {}, 0},
  };
  for (const Case& c : cases) {
    TestArchive archive;
    for (const std::string& entry : c.entries) archive.add(entry, smallBmp());
    // The 7-wide picture after the series shows whether exactly the series' entries were consumed.
    archive.add("after.bmp", smallBmp(7, 1));
    archive.open();
    Animation animation(playLoop);
    LoadFrames(&animation, "wolke", c.first, c.last, &archive.errors);
    EXPECT_EQ(c.frames, animation.frameCount) << c.name;
    EXPECT_EQ(0, archive.errors) << c.name;
    // Exactly the series was consumed: the next entry is where the manifest expects it.
    SDL_Surface* after = nullptr;
    LoadPicture(&after, "after", &archive.errors);
    ASSERT_NE(nullptr, after) << c.name;
    EXPECT_EQ(7, after->w);
    EXPECT_TRUE(shownMessages().empty()) << c.name;
    SDL_FreeSurface(after);
  }
}

// Frames must stay 8-bit, be keyed on the palette index that holds 252, 0, 252 (40 here), and be
// marked as owned by the animation.
TEST(Loaders, FramesAreKeyedAndOwnedByTheirAnimation) {
  TestArchive archive;
  SDL_Surface* keyed = makePalettedSurface(2, 2, {{40, 252, 0, 252}});
  archive.add("zboese00.bmp", bmpBytes(keyed));
  archive.add("zboese01.bmp", bmpBytes(keyed));
  archive.open();
  Animation animation(playLoop);
  LoadFrames(&animation, "zboese", 0, 1, &archive.errors);
  ASSERT_EQ(2, animation.frameCount);
  EXPECT_EQ(1, animation.ownsFrames);
  for (int i = 0; i < 2; i++) {
    EXPECT_TRUE(animation.frames[i]->flags & SDL_SRCCOLORKEY) << i;
    EXPECT_EQ(40u, animation.frames[i]->format->colorkey) << i;
    EXPECT_EQ(8, animation.frames[i]->format->BitsPerPixel) << i;
  }
  SDL_FreeSurface(keyed);
}

TEST(Loaders, MissingEntryIsReportedAndCounted) {
  struct Case {
    const char* name;
    void (*load)(int* errors);
    const char* message;
  };
  // Each case's only entry has another name, so the lookup fails. Missing entries get the short
  // message, ending in ".\n", with no reason attached.
  const Case cases[] = {
      {"picture", [](int* errors) {
         SDL_Surface* out = untouched;
         LoadPicture(&out, "uhr", errors);
         EXPECT_EQ(untouched, out);
       }, "Couldn't load 'uhr.bmp'.\n"},
      {"frame", [](int* errors) {
         Animation animation(playLoop);
         LoadFrames(&animation, "hahn", 2, 2, errors);
         EXPECT_EQ(0, animation.frameCount);
       }, "Couldn't load 'hahn02.bmp'.\n"},
      {"sample", [](int* errors) {
         Mix_Chunk* out = reinterpret_cast<Mix_Chunk*>(0x1234);
         LoadSample(&out, "MITACH", 1, errors);
         EXPECT_EQ(reinterpret_cast<Mix_Chunk*>(0x1234), out);
       }, "Couldn't load 'MITACH.wav'.\n"},
  };
  for (const Case& c : cases) {
    TestArchive archive;
    archive.add("something-else.bmp", smallBmp());
    archive.open();
    // Starting at 2 and expecting 3 shows the counter is increased, not reset.
    archive.errors = 2;
    c.load(&archive.errors);
    EXPECT_EQ(3, archive.errors) << c.name;
    ASSERT_EQ(1u, shownMessages().size()) << c.name;
    EXPECT_EQ(c.message, shownMessages()[0]) << c.name;
  }
}

// A frame that cannot be decoded is missing from its series; the later frames move down.
TEST(Loaders, UndecodableFrameIsCountedAndSkipped) {
  TestArchive archive;
  archive.add("geier00.bmp", smallBmp(3, 2));
  archive.add("geier01.bmp", notABitmap);
  archive.add("geier02.bmp", smallBmp(5, 4));
  archive.open();
  Animation animation(playLoop);
  // The bad frame costs one error, and the 5-wide frame moves into slot 1.
  LoadFrames(&animation, "geier", 0, 2, &archive.errors);
  EXPECT_EQ(1, archive.errors);
  ASSERT_EQ(2, animation.frameCount);
  EXPECT_EQ(5, animation.frames[1]->w);
  EXPECT_TRUE(animation.frames[1]->flags & SDL_SRCCOLORKEY);
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(0u, shownMessages()[0].find("Couldn't load 'geier01.bmp': ")) << shownMessages()[0];
  // Longer than the bare prefix, so some reason text follows the colon.
  EXPECT_GT(shownMessages()[0].size(), std::string("Couldn't load 'geier01.bmp': \n").size());
}

TEST(Loaders, FullAnimationRefusesTheFrameWithAMessage) {
  TestArchive archive;
  archive.add("turm40.bmp", smallBmp());
  archive.open();
  SDL_Surface* frame = makePalettedSurface(1, 1);
  Animation animation(playLoop);
  // The animation is filled to maxAnimationFrames before loading, so the decoded frame has no slot
  // left.
  for (int i = 0; i < maxAnimationFrames; i++) animation.AddFrame(frame);
  LoadFrames(&animation, "turm", 40, 40, &archive.errors);
  EXPECT_EQ(1, archive.errors);
  EXPECT_EQ(maxAnimationFrames, animation.frameCount);
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(0u, shownMessages()[0].find("Couldn't load 'turm40.bmp': ")) << shownMessages()[0];
  SDL_FreeSurface(frame);
}

TEST(Loaders, UndecodablePictureLeavesItsVariable) {
  TestArchive archive;
  archive.add("baustelle.bmp", notABitmap);
  archive.open();
  SDL_Surface* out = untouched;
  LoadPicture(&out, "baustelle", &archive.errors);
  EXPECT_EQ(untouched, out);
  EXPECT_EQ(1, archive.errors);
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(0u, shownMessages()[0].find("Couldn't load 'baustelle.bmp': "));
}

// The shared message text holds 100 characters; longer reports are cut, never overrun.
TEST(Loaders, LongNamesAreCutInTheNameAndInTheMessage) {
  TestArchive archive;
  archive.add("short.bmp", smallBmp());
  archive.open();
  std::string longName(400, 'w');
  SDL_Surface* out = nullptr;
  // The 400-character name matches no entry, so this is a missing-entry report.
  LoadPicture(&out, longName.c_str(), &archive.errors);
  EXPECT_EQ(1, archive.errors);
  ASSERT_EQ(1u, shownMessages().size());
  // The 100-character text keeps one place for its terminator, leaving 99 shown characters.
  EXPECT_EQ(99u, shownMessages()[0].size());
  EXPECT_EQ(0u, shownMessages()[0].find("Couldn't load 'wwww"));
}

TEST(Loaders, PictureKeepsItsFormatAndIsTransparentOnlyInTheKeyColour) {
  TestArchive archive;
  // Index 1 is exactly the key colour, while index 2 differs from it by one in blue and must still
  // be drawn.
  SDL_Surface* art = makePalettedSurface(3, 1, {{1, 252, 0, 252}, {2, 252, 0, 251}, {3, 10, 20, 30}});
  setPixel(art, 0, 0, 1);
  setPixel(art, 1, 0, 2);
  setPixel(art, 2, 0, 3);
  archive.add("maschine.bmp", bmpBytes(art));
  archive.open();
  SDL_Surface* picture = nullptr;
  LoadPicture(&picture, "maschine", &archive.errors);
  ASSERT_NE(nullptr, picture);
  EXPECT_EQ(8, picture->format->BitsPerPixel);

  const Uint32 background = 0x00336699;
  SDL_Surface* target = makeTrueColourSurface(3, 1, background);
  // Blitting onto a true-colour surface shows the keying. Pixel 0 keeps the background, pixel 1
  // shows 252, 0, 251 (0xFC00FB), and pixel 2 shows 10, 20, 30 (0x0A141E).
  SDL_UpperBlit(picture, nullptr, target, nullptr);
  EXPECT_EQ(background, pixelAt(target, 0, 0));
  EXPECT_EQ(0x00FC00FBu, pixelAt(target, 1, 0));
  EXPECT_EQ(0x000A141Eu, pixelAt(target, 2, 0));
  SDL_FreeSurface(target);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(art);
}

TEST(Loaders, SoundOffStillConsumesTheEntry) {
  TestArchive archive;
  archive.add("DAMPF2.wav", notABitmap);  // never decoded with sound off
  archive.add("leiter.bmp", smallBmp(4, 4));
  archive.open();
  Mix_Chunk* sample = reinterpret_cast<Mix_Chunk*>(0x1234);
  // A sound flag of 0 sets the sample to nullptr. The entry is still skipped, so leiter.bmp is
  // next, and the bytes are never decoded, so no error arises.
  LoadSample(&sample, "DAMPF2", 0, &archive.errors);
  EXPECT_EQ(nullptr, sample);
  SDL_Surface* picture = nullptr;
  LoadPicture(&picture, "leiter", &archive.errors);
  EXPECT_NE(nullptr, picture);
  EXPECT_EQ(0, archive.errors);
  EXPECT_TRUE(shownMessages().empty());
  SDL_FreeSurface(picture);
}

TEST(Loaders, SoundOnDecodesSamplesOrReportsThem) {
  OpenMixer mixer;
  ASSERT_TRUE(mixer.open) << Mix_GetError();
  TestArchive archive;
  archive.add("HNDKLTSC.wav", smallWave());
  archive.add("PQUITS.wav", notABitmap);
  archive.open();
  Mix_Chunk* good = nullptr;
  // With the mixer open, the valid wave decodes to a chunk with data. The bad one leaves nullptr,
  // one error and a message that includes a reason.
  LoadSample(&good, "HNDKLTSC", 1, &archive.errors);
  ASSERT_NE(nullptr, good);
  EXPECT_GT(good->alen, 0u);
  EXPECT_EQ(0, archive.errors);
  Mix_Chunk* bad = reinterpret_cast<Mix_Chunk*>(0x1234);
  LoadSample(&bad, "PQUITS", 1, &archive.errors);
  EXPECT_EQ(nullptr, bad);
  EXPECT_EQ(1, archive.errors);
  ASSERT_EQ(1u, shownMessages().size());
  EXPECT_EQ(0u, shownMessages()[0].find("Couldn't load 'PQUITS.wav': "));
  Mix_FreeChunk(good);
}

// Runs with and without a colour key. The mirror must reverse each row, stay 8-bit, match the
// source's key state and leave the source unchanged.
TEST(Loaders, MirrorReversesColumnsAndKeepsTheKey) {
  for (bool keyed : {true, false}) {
    SDL_Surface* source = makePalettedSurface(3, 2, {{1, 252, 0, 252}});
    for (int y = 0; y < 2; y++) {
      setPixel(source, 0, y, 1);  // column A is the key colour: it must be copied all the same
      setPixel(source, 1, y, 20);
      setPixel(source, 2, y, 30 + y);
    }
    if (keyed) SDL_SetColorKey(source, SDL_SRCCOLORKEY, 1);
    SDL_Surface* mirror = MirrorSurface(source);
    ASSERT_NE(nullptr, mirror);
    ASSERT_EQ(3, mirror->w);
    ASSERT_EQ(2, mirror->h);
    EXPECT_EQ(8, mirror->format->BitsPerPixel);
    for (int y = 0; y < 2; y++) {
      EXPECT_EQ(30u + y, pixelAt(mirror, 0, y)) << keyed;
      EXPECT_EQ(20u, pixelAt(mirror, 1, y)) << keyed;
      EXPECT_EQ(1u, pixelAt(mirror, 2, y)) << keyed;
      EXPECT_EQ(1u, pixelAt(source, 0, y)) << keyed;  // the source is unchanged
      EXPECT_EQ(30u + y, pixelAt(source, 2, y)) << keyed;
    }
    EXPECT_EQ(keyed, (source->flags & SDL_SRCCOLORKEY) != 0);
    EXPECT_EQ(keyed, (mirror->flags & SDL_SRCCOLORKEY) != 0);
    if (keyed) {
      EXPECT_EQ(1u, source->format->colorkey);
      EXPECT_EQ(1u, mirror->format->colorkey);
    }
    // The palette goes with the copy, so index 1 still means 252, 0, ... in the mirror.
    EXPECT_EQ(252, mirror->format->palette->colors[1].r);
    EXPECT_EQ(0, mirror->format->palette->colors[1].g);
    SDL_FreeSurface(mirror);
    SDL_FreeSurface(source);
  }
}
