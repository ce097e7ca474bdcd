// Writes distinct short recorded games for the world table's tests, played by the scripted
// player: TABLE_OUT=FOLDER TABLE_COUNT=N table_recordings --gtest_filter=OnTestArchive.* plays
// them on the test archive, which it writes as FOLDER/zandor.dat for the server;
// --gtest_filter=OnGeneratedArchive.* on the generated archive of the build. Each game has its own seed, and a name of its own
// (P0002, …) except the first, whose name carries an umlaut as the game keeps it (Latin-1), and
// the second, whose name is markup.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/gameharness.h"
#include "support/scriptedplayer.h"
#include "support/testarchive.h"

namespace {

const char* const umlautName = "M\xDCLLER";  // "MÜLLER" in Latin-1
const char* const markupName = "<B>&";
const float shortestGameMinutes = 20;         // Escape is held from this game minute on, or later
const int spreadMinutes = 40;

std::string outputFolder() {
  const char* folder = std::getenv("TABLE_OUT");
  return folder ? std::string(folder) + "/" : std::string();
}

int gameCount() {
  const char* count = std::getenv("TABLE_COUNT");
  return count ? std::atoi(count) : 0;
}

void recordGames(const std::string& archivePath) {
  std::string out = outputFolder();
  ASSERT_FALSE(out.empty()) << "TABLE_OUT names no folder";
  for (int i = 0; i < gameCount(); i++) {
    char name[16], file[64];
    std::snprintf(name, sizeof name, "P%04d", i);
    std::snprintf(file, sizeof file, "game%04d.rep", i);
    PlayPlan plan;
    plan.plunger = true;
    plan.quitMinute = shortestGameMinutes + static_cast<float>(i % spreadMinutes);
    ScriptedGame game = {i == 0 ? umlautName : i == 1 ? markupName : name, 1 + i % 3, 1000u + static_cast<unsigned>(i), plan};
    recordScriptedGame(game, out + file, archivePath);
  }
}

class OnTestArchive : public GameHarness {};
class OnGeneratedArchive : public GameHarness {
 protected:
  static void SetUpTestSuite() {
    folder = newTestFolder();
    setUpSceneFrom(std::string(FEIERABENDJOB_BUILD_DIR) + "/");
  }
};

TEST_F(OnTestArchive, Record) {
  TestArchive archive;
  archive.picture = harnessPicture;
  ASSERT_TRUE(writeTestArchive(outputFolder(), archive));
  recordGames(folder + "zandor.dat");
}

TEST_F(OnGeneratedArchive, Record) {
  recordGames(std::string(FEIERABENDJOB_BUILD_DIR) + "/zandor.dat");
}

}  // namespace
