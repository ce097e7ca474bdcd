// Pictures and samples as a stranger's zandor.dat may hold them. One that is wrong but valid
// plays a whole run from the intro to the end screen; one that is broken stops the run after
// loading with the entry's message and exit code 1. Run in the sanitizer build as well, where
// any read or write outside a picture shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "assets/entrychecks.h"
#include "shell/game.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "support/scratchfolder.h"
#include "support/testarchive.h"

namespace {

typedef std::vector<unsigned char> Bytes;

std::string assetOf(const std::string& entryName) { return entryName.substr(0, entryName.size() - 4); }
bool isPicture(const std::string& entryName) { return entryName.compare(entryName.size() - 4, 4, ".bmp") == 0; }
bool inSeries(const std::string& entryName, const std::string& series) {
  return isPicture(entryName) && entryName.size() == series.size() + 6 && entryName.compare(0, series.size(), series) == 0;
}

Bytes fileOf(SDL_Surface* picture) {
  Bytes bytes = bmpFileBytes(picture);
  SDL_FreeSurface(picture);
  return bytes;
}

// The harness's picture for the entry, as the test archive would hold it.
SDL_Surface* usualPicture(int entryIndex, const std::string& entryName) {
  return harnessPicture(entryIndex, entryName);
}

Bytes onePixel(int entryIndex, const std::string&) { return fileOf(makeTestPicture(1, 1, testPictureFill(entryIndex))); }

Bytes trueColour(int entryIndex, const std::string& entryName) {
  SDL_Surface* picture = usualPicture(entryIndex, entryName);
  SDL_Surface* converted = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 24, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_BlitSurface(picture, nullptr, converted, nullptr);
  SDL_FreeSurface(picture);
  return fileOf(converted);
}

// A sky of the largest width the game takes and a hero nearly as tall as the screen is wide.
Bytes veryLarge(int entryIndex, const std::string& entryName) {
  if (assetOf(entryName) == "himmel") return fileOf(makeTestPicture(maxPictureSide, 100, testPictureFill(entryIndex)));
  return fileOf(makeTestPicture(600, 900, testPictureFill(entryIndex)));
}

// Every frame of a series has a size of its own.
Bytes mixedSizes(int entryIndex, const std::string& entryName) {
  int frame = std::stoi(entryName.substr(entryName.size() - 6, 2));
  return fileOf(makeTestPicture(3 + 17 * frame % 90, 5 + 29 * frame % 110, testPictureFill(entryIndex)));
}

Bytes narrowLayer(int entryIndex, const std::string& entryName) {
  SDL_Surface* picture = usualPicture(entryIndex, entryName);
  SDL_Surface* narrow = makeTestPicture(37, picture->h, testPictureFill(entryIndex));
  SDL_FreeSurface(picture);
  return fileOf(narrow);
}

// Smaller than one of the font's cells.
Bytes tinyFontSheet(int entryIndex, const std::string& entryName) {
  int side = assetOf(entryName) == "fontbuntklein" ? 20 : 3;
  return fileOf(makeTestPicture(side, side / 2 + 1, testPictureFill(entryIndex)));
}

// Fields of the BMP file the harness makes (an 8-bit picture with a 40-byte info header).
const int widthAt = 18, heightAt = 22, bitsAt = 28, compressionAt = 30, masksAt = 54;

void put32(Bytes& bytes, int at, Uint32 value) {
  for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}
void put16(Bytes& bytes, int at, Uint16 value) {
  bytes[at] = static_cast<unsigned char>(value);
  bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

std::function<Bytes(int, const std::string&)> usualPictureWith(std::function<void(Bytes&)> change) {
  return [change](int entryIndex, const std::string& entryName) {
    Bytes bytes = fileOf(usualPicture(entryIndex, entryName));
    change(bytes);
    return bytes;
  };
}

// 32-bit rows whose red mask is 16 bits wide: no colour of SDL holds that.
void maskWiderThanAColour(Bytes& bytes) {
  int width = static_cast<int>(bytes[widthAt] | (bytes[widthAt + 1] << 8));
  int height = static_cast<int>(bytes[heightAt] | (bytes[heightAt + 1] << 8));
  put16(bytes, bitsAt, 32);
  put32(bytes, compressionAt, 3);
  put32(bytes, masksAt, 0xFFFF0000u);
  put32(bytes, masksAt + 4, 0x0000FF00u);
  put32(bytes, masksAt + 8, 0x000000FFu);
  Uint32 pixelsAt = bytes[10] | (bytes[11] << 8);
  bytes.resize(pixelsAt + width * 4 * height, 0);
}

// A short WAVE file: the format chunk from byte 12, its fields from byte 20, the data chunk's
// size at byte 40.
Bytes wave(Uint16 encoding, Uint16 channels, Uint32 rate, Uint16 bits, Uint32 frames) {
  Uint32 blockBytes = channels * bits / 8, dataBytes = frames * blockBytes;
  Bytes bytes(44 + dataBytes, 0);
  std::memcpy(bytes.data(), "RIFF", 4);
  put32(bytes, 4, 36 + dataBytes);
  std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
  put32(bytes, 16, 16);
  put16(bytes, 20, encoding);
  put16(bytes, 22, channels);
  put32(bytes, 24, rate);
  put32(bytes, 28, rate * blockBytes);
  put16(bytes, 32, static_cast<Uint16>(blockBytes));
  put16(bytes, 34, bits);
  std::memcpy(bytes.data() + 36, "data", 4);
  put32(bytes, 40, dataBytes);
  return bytes;
}

const Uint16 pcm = 1, adpcm = 2;

struct StrangeCase {
  const char* name;
  std::function<bool(const std::string& entryName)> replaced;
  std::function<Bytes(int entryIndex, const std::string& entryName)> bytes;
  const char* firstMessage;  // null: the run plays to its end
};

void PrintTo(const StrangeCase& c, std::ostream* os) { *os << c.name; }

std::function<bool(const std::string&)> entry(const std::string& name) {
  return [name](const std::string& entryName) { return entryName == name; };
}
std::function<bool(const std::string&)> assets(std::vector<std::string> names) {
  return [names](const std::string& entryName) {
    for (const std::string& name : names) {
      if (entryName == name + ".bmp") return true;
    }
    return false;
  };
}
std::function<bool(const std::string&)> series(std::vector<std::string> names) {
  return [names](const std::string& entryName) {
    for (const std::string& name : names) {
      if (inSeries(entryName, name)) return true;
    }
    return false;
  };
}

const StrangeCase cases[] = {
    {"EveryPictureOnePixel", isPicture, onePixel, nullptr},
    {"EveryPictureTrueColour", isPicture, trueColour, nullptr},
    {"VeryLargeSkyAndHero", assets({"himmel", "zboese01"}), veryLarge, nullptr},
    {"FrameSeriesOfMixedSizes", series({"zrennt", "gsg9alauf", "beamterlauf", "ballon", "geier"}), mixedSizes, nullptr},
    {"LayersNarrowerThanTheScreen", assets({"himmel", "mauer3", "burginnen", "mauer2", "mauer1", "gebuesch"}),
     narrowLayer, nullptr},
    {"FontSheetsSmallerThanACell", assets({"fontbuntklein", "fontbuntmini", "fontswmini"}), tinyFontSheet, nullptr},
    {"SamplesInStereoAt44kHz", [](const std::string& name) { return !isPicture(name); },
     [](int, const std::string&) { return wave(pcm, 2, 44100, 16, 4410); }, nullptr},
    {"PictureCutShort", entry("intro1.bmp"), usualPictureWith([](Bytes& b) { b.resize(b.size() - 10); }),
     "Couldn't load 'intro1.bmp': BMP pixel rows reach past the entry\n"},
    {"FrameClaimingMoreRowsThanItHolds", entry("zrennt03.bmp"), usualPictureWith([](Bytes& b) { put32(b, heightAt, 8000); }),
     "Couldn't load 'zrennt03.bmp': BMP pixel rows reach past the entry\n"},
    {"PictureClaimingSixtyThousandColumns", entry("maschine.bmp"),
     usualPictureWith([](Bytes& b) { put32(b, widthAt, 60000); }),
     "Couldn't load 'maschine.bmp': BMP picture size out of range\n"},
    {"FrameStoredTopDownOfNegativeHugeHeight", entry("geier02.bmp"),
     usualPictureWith([](Bytes& b) { put32(b, heightAt, 0x80000000u); }),
     "Couldn't load 'geier02.bmp': BMP picture size out of range\n"},
    {"PictureOfSevenBitsAPixel", entry("uhr.bmp"), usualPictureWith([](Bytes& b) { put16(b, bitsAt, 7); }),
     "Couldn't load 'uhr.bmp': BMP bit depth not supported\n"},
    {"PictureRunLengthCompressed", entry("himmel.bmp"), usualPictureWith([](Bytes& b) { put32(b, compressionAt, 1); }),
     "Couldn't load 'himmel.bmp': compressed BMP not supported\n"},
    {"FrameWithAColourMaskOf16Bits", entry("hahn03.bmp"), usualPictureWith(maskWiderThanAColour),
     "Couldn't load 'hahn03.bmp': BMP colour masks not usable\n"},
    {"SampleCompressedAsAdpcm", entry("MITACH.wav"), [](int, const std::string&) { return wave(adpcm, 1, 22050, 4, 100); },
     "Couldn't load 'MITACH.wav': WAVE sound is not uncompressed PCM\n"},
    {"SampleClaimingTwoGigabytes", entry("BGS1.wav"),
     [](int, const std::string&) {
       Bytes bytes = wave(pcm, 1, 22050, 8, 100);
       put32(bytes, 40, 0x7FFFFFF0u);
       return bytes;
     },
     "Couldn't load 'BGS1.wav': WAVE chunk reaches past the entry\n"},
    {"SampleAtOneHertz", entry("HAHN.wav"), [](int, const std::string&) { return wave(pcm, 1, 1, 8, 100); },
     "Couldn't load 'HAHN.wav': WAVE sample rate out of range\n"},
};

class StrangeEntry : public GameHarness, public ::testing::WithParamInterface<StrangeCase> {};

}  // namespace

TEST_P(StrangeEntry, PlaysWhenValidAndEndsWithTheEntrysMessageWhenBroken) {
  const StrangeCase& c = GetParam();
  TestArchive archive;
  archive.picture = usualPicture;
  archive.bytes = [&c](int entryIndex, const std::string& entryName) {
    return c.replaced(entryName) ? c.bytes(entryIndex, entryName) : Bytes();
  };
  ASSERT_TRUE(writeTestArchive(folder, archive));
  unlink("HISCORE.DAT");
  // Clicks in play: the plunger at the scaffold, the swatter, the weapon switched, the sky.
  Uint32 lastKey = scriptWholeRun({{300, 420, 280, SDL_BUTTON_LEFT}, {700, 330, 300, SDL_BUTTON_LEFT},
                                   {900, 500, 300, SDL_BUTTON_RIGHT}, {1200, 200, 120, SDL_BUTTON_LEFT}});

  int exitCode = -1;
  try {
    runProgramCycle(1);
  } catch (const ProgramExit& exit) {
    exitCode = exit.code;
  }

  if (!c.firstMessage) {
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(shownMessages().empty()) << shownMessages()[0];
    EXPECT_GT(fakeClock(), lastKey);  // played to the end screen
    EXPECT_TRUE(fileExists("HISCORE.DAT"));
  } else {
    EXPECT_EQ(1, exitCode);
    ASSERT_FALSE(shownMessages().empty());
    EXPECT_EQ(c.firstMessage, shownMessages()[0]);
    EXPECT_EQ(0, presentedFrames());  // nothing was shown before the end
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, StrangeEntry, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<StrangeCase>& info) { return info.param.name; });
