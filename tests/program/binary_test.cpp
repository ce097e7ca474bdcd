#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "assets/entrylist.h"
#include "support/scratchfolder.h"
#include "support/testarchive.h"

namespace {

// Longer than any start-up could take: a run that reaches it has hung. SDL turns the first
// signal into a close request, which a waiting end screen may ignore, so a kill follows.
const int hangSeconds = 60, killAfterSeconds = 5;
const int timedOut = 124, killed = 128 + 9;  // exit codes of timeout(1)

std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct GameRun {
  int exitCode;
  std::string err;
};

// The real game in the current folder, without a display to show dialogs on.
GameRun runTheGame() {
  std::string command = "timeout -k " + std::to_string(killAfterSeconds) + " " + std::to_string(hangSeconds) +
                        " env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                        FEIERABENDJOB_BINARY + "' >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText("err.txt")};
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

enum Damage { leftOut, garbled };

struct DamageCase {
  const char* name;
  const char* entry;  // first entry of that name is damaged
  Damage damage;
  const char* firstMessage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// zandor.dat with one entry left out or replaced by bytes that are no picture or sample.
void writeDamagedArchive(const DamageCase& c) {
  const std::vector<std::string>& order = archiveEntryOrder();
  int damaged = entryIndexOf(c.entry);
  ASSERT_GE(damaged, 0);
  std::vector<unsigned char> stream;
  std::string error;
  for (int i = 0; i < static_cast<int>(order.size()); i++) {
    const std::string& name = order[i];
    std::vector<unsigned char> data;
    if (i == damaged && c.damage == leftOut) continue;
    if (i == damaged) {
      data.assign(64, 0x5A);
    } else if (name.compare(name.size() - 4, 4, ".wav") == 0) {
      data = testWaveBytes();
    } else {
      SDL_Surface* picture = defaultTestPicture(i, name);
      data = bmpFileBytes(picture);
      SDL_FreeSurface(picture);
    }
    ASSERT_TRUE(appendArchiveEntry(stream, name, data.data(), data.size(), &error)) << error;
  }
  ASSERT_TRUE(writeArchiveFile("zandor.dat", stream, &error)) << error;
}

}  // namespace

class DamagedArchive : public ::testing::TestWithParam<DamageCase> {};

// The program names the first entry it could not load and ends with code 1 before anything is
// shown; the entries after a missing one fail too, but the first message is the one that helps.
TEST_P(DamagedArchive, TheProgramNamesTheFirstBadEntryAndEndsWithCodeOne) {
  ScratchFolder folder;
  writeDamagedArchive(GetParam());

  GameRun run = runTheGame();

  ASSERT_TRUE(run.exitCode != timedOut && run.exitCode != killed) << "the game hung";
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ(0u, firstLine(run.err).rfind(GetParam().firstMessage, 0)) << run.err;
  EXPECT_FALSE(fileExists("HISCORE.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedArchive,
    ::testing::Values(DamageCase{"FirstSampleMissing", "BGS1.wav", leftOut, "Couldn't load 'BGS1.wav'."},
                      DamageCase{"WalkerSoundMissing", "FALL01.wav", leftOut, "Couldn't load 'FALL01.wav'."},
                      DamageCase{"WalkerFrameMissing", "gsg9alauf05.bmp", leftOut,
                                 "Couldn't load 'gsg9alauf05.bmp'."},
                      DamageCase{"LastEntryMissing", "HNDKLTS2.wav", leftOut, "Couldn't load 'HNDKLTS2.wav'."},
                      DamageCase{"PictureGarbled", "intro1.bmp", garbled, "Couldn't load 'intro1.bmp': "},
                      DamageCase{"SampleGarbled", "MITACH.wav", garbled, "Couldn't load 'MITACH.wav': "}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });
