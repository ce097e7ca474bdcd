// The real program with its replay options: a golden game checked without a window, and the
// files it must refuse with code 1 and the reason on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/replayfile.h"
#include "support/gameharness.h"
#include "support/scratchfolder.h"
#include "support/testarchive.h"

namespace {

const std::string goldenReplay = std::string(GOLDEN_DIR) + "/rooster.rep";  // recorded on the test archive
const int hangSeconds = 60, killAfterSeconds = 5;

// Reads the output files as raw bytes; a missing file is passed to readWholeFile as is.
std::string readText(const std::string& path) {
  std::vector<unsigned char> bytes = readWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

struct ProgramRun {
  int exitCode;
  std::string out, err;
};

// The program in the current folder, with no display and no SDL drivers chosen: --check must
// need neither.
ProgramRun runProgram(const std::string& arguments) {
  // timeout ends a run after 60 seconds and kills it 5 seconds later. env -u removes the display
  // and the SDL driver variables, so a check that needed a window or sound would fail.
  std::string command = "timeout -k " + std::to_string(killAfterSeconds) + " " + std::to_string(hangSeconds) +
                        " env -u DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER '" + FEIERABENDJOB_BINARY + "' " +
                        arguments + " >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  // The exit code is -1 if the shell did not end normally. Both output files are read back after
  // the run.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText("out.txt"), readText("err.txt")};
}

// The archive the golden games on the test archive were recorded with.
void writeHarnessArchive() {
  // The harness picture makes the same archive the golden replays were recorded with, so the
  // checksum stored in the replay matches.
  TestArchive archive;
  archive.picture = harnessPicture;
  ASSERT_TRUE(writeTestArchive("./", archive));
}

TEST(ReplayBinary, ChecksAGoldenGameWithoutAWindowAndLeavesTheHighScores) {
  ScratchFolder folder;
  writeHarnessArchive();
  Replay golden;
  std::string error;
  // The replay is read in-process to know the score and floors the program must print.
  ASSERT_TRUE(readReplayFile(goldenReplay, &golden, &error)) << error;

  ProgramRun run = runProgram("--replay '" + goldenReplay + "' --check");

  EXPECT_EQ(0, run.exitCode) << run.err;
  // One line with the recorded score and floors and the level stored in the replay.
  EXPECT_EQ("score " + std::to_string(golden.outcome.score) + " floors " + std::to_string(golden.outcome.floors) +
                " level " + std::to_string(golden.level) + "\n",
            run.out);
  EXPECT_EQ("", run.err);
  // A checked replay must not write a high-score file into the current folder.
  EXPECT_FALSE(fileExists("HISCORE.DAT"));
}

struct RefusalCase {
  const char* name;
  std::function<void()> prepare;  // writes zandor.dat and game.rep into the current folder
  const char* reason;  // the message goes on to its end with these words
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Writes the harness archive, then copies the golden replay as game.rep after applying change to
// its bytes.
void copyGoldenChanged(const std::function<void(std::vector<unsigned char>&)>& change) {
  writeHarnessArchive();
  std::vector<unsigned char> bytes = readWholeFile(goldenReplay);
  change(bytes);
  writeWholeFile("game.rep", bytes);
}

class RefusedReplay : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedReplay, EndsWithCodeOneAndTheReason) {
  ScratchFolder folder;
  GetParam().prepare();

  ProgramRun run = runProgram("--replay game.rep --check");

  EXPECT_EQ(1, run.exitCode);
  // rfind at position 0 is a prefix test: the message must start with the file name, followed by
  // the case's reason.
  EXPECT_EQ(0u, run.err.rfind("The replay game.rep cannot be played: " + std::string(GetParam().reason), 0)) << run.err;
  // The only newline is the last character, so the message is exactly one line.
  EXPECT_EQ(run.err.size() - 1, run.err.find('\n')) << "one line: " << run.err;
  EXPECT_EQ("", run.out);
}

// Cut keeps the first two thirds of the file, and OneByteChanged flips one bit of the middle byte;
// both must fail the replay's checksum. Missing writes only the archive, so game.rep is absent.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedReplay,
    ::testing::Values(
        RefusalCase{"Cut", [] { copyGoldenChanged([](auto& bytes) { bytes.resize(bytes.size() * 2 / 3); }); },
                    "it is damaged or cut (its checksum does not match)."},
        RefusalCase{"OneByteChanged", [] { copyGoldenChanged([](auto& bytes) { bytes[bytes.size() / 2] ^= 0x10; }); },
                    "it is damaged or cut (its checksum does not match)."},
        RefusalCase{"Missing", [] { writeHarnessArchive(); }, "No such file or directory."},
        RefusalCase{"AnotherArchive",
                    [] {
                      // The replay is left intact, but writeTestArchive then overwrites zandor.dat
                      // with a default test archive whose checksum differs from the recorded one.
                      copyGoldenChanged([](auto&) {});
                      ASSERT_TRUE(writeTestArchive("./"));
                    },
                    "it was recorded with another archive (checksum "},
        RefusalCase{"NoArchive",
                    [] {
                      // The replay is intact, but its archive is removed.
                      copyGoldenChanged([](auto&) {});
                      std::remove("zandor.dat");
                    },
                    "the archive ./zandor.dat to play it with cannot be read."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(ReplayBinary, AnUnknownOptionGetsTheUsageAndCodeTwo) {
  ScratchFolder folder;
  ProgramRun run = runProgram("--fast");
  EXPECT_EQ(2, run.exitCode);
  std::string firstLine = run.err.substr(0, run.err.find('\n'));
  // Only the text after the last '/' is compared, so the program may name itself by its full path.
  EXPECT_EQ("feierabendjob: unknown option --fast", firstLine.substr(firstLine.rfind('/') + 1)) << run.err;
  // The usage text follows the first line on standard error.
  EXPECT_NE(std::string::npos, run.err.find("Usage: feierabendjob")) << run.err;
  EXPECT_EQ("", run.out);
}

}  // namespace
