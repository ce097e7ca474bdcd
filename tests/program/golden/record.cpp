// Records the golden games into the folder GOLDEN_OUT names (cmake --build build --target
// rerecord-golden): each game's replay and the checksums of four of its pictures. A game that
// no longer reaches its situations fails here, before anyone relies on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "goldengames.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "support/testarchive.h"

namespace {

const int checkedPictures = 4;  // at a quarter, half and three quarters of the game and its last

std::string outputFolder() {
  const char* folder = std::getenv("GOLDEN_OUT");
  return folder ? std::string(folder) + "/" : std::string();
}

void writeFrameChecksums(const std::string& path, const std::vector<uint32_t>& checksums) {
  std::ofstream file(path, std::ios::trunc);
  for (int part = 1; part <= checkedPictures; part++) {
    size_t frame = checksums.size() * part / checkedPictures;
    char line[64];
    std::snprintf(line, sizeof line, "frame %zu crc %08x\n", frame, checksums[frame - 1]);
    file << line;
  }
}

void recordGolden(GoldenArchive archive, const std::string& archivePath) {
  std::string out = outputFolder();
  ASSERT_FALSE(out.empty()) << "GOLDEN_OUT names no folder";
  for (const GoldenGame& golden : goldenGames) {
    if (golden.archive != archive) continue;
    std::string stem = out + golden.game.name;
    RecordedGame recorded = recordScriptedGame(golden.game, stem + ".rep", archivePath);
    std::string seen = situationsSeen(recorded.watch);
    EXPECT_EQ(golden.situations, seen) << golden.game.name << " no longer plays as planned";
    writeFrameChecksums(stem + ".frames", recorded.frameChecksums);
    std::printf("%s: score %d floors %d in %zu pictures; %s\n", golden.game.name, score, buildLevel,
                recorded.frameChecksums.size(), seen.c_str());
  }
}

class GoldenRecording : public GameHarness {};

TEST_F(GoldenRecording, OnTheTestArchive) { recordGolden(GoldenArchive::test, folder + "zandor.dat"); }

class GeneratedGoldenRecording : public GameHarness {
 protected:
  static void SetUpTestSuite() {
    folder = newTestFolder();
    setUpSceneFrom(generatedFolder());
  }
  static std::string generatedFolder() { return std::string(FEIERABENDJOB_BUILD_DIR) + "/"; }
};

TEST_F(GeneratedGoldenRecording, OnTheGeneratedArchive) {
  recordGolden(GoldenArchive::generated, generatedFolder() + "zandor.dat");
}

}  // namespace
