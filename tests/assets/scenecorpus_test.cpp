// The scene fuzz target's corpus, replayed through the same whole load: its seeds must load and
// play, and the inputs kept from old findings must run through without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/sceneload.h"
#include "support/fakeplatform.h"
#include "support/gameharness.h"
#include "support/scratchfolder.h"

namespace {

class SceneCorpus : public GameHarness {
 protected:
  static std::vector<std::string> corpusFiles() {
    std::vector<std::string> files;
    for (const auto& file : std::filesystem::directory_iterator(SCENE_CORPUS_DIR)) files.push_back(file.path());
    return files;
  }
};

bool isSeed(const std::string& path) { return std::filesystem::path(path).filename().string().rfind("seed-", 0) == 0; }

}  // namespace

TEST_F(SceneCorpus, SeedsLoadAndPlayAndOldFindingsRunThrough) {
  std::vector<std::string> files = corpusFiles();
  ASSERT_FALSE(files.empty());
  int seeds = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    installFakePlatform();
    std::vector<unsigned char> bytes = readWholeFile(path);
    bool played = loadAndPlayOneFrame(bytes.data(), bytes.size());
    if (isSeed(path)) {
      seeds++;
      EXPECT_TRUE(played) << (shownMessages().empty() ? std::string() : shownMessages()[0]);
    }
  }
  EXPECT_GT(seeds, 0);
}
