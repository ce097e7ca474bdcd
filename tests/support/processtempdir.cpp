// Every test process gets a temporary folder of its own. CTest runs the tests side by side as
// separate processes, and fixed file names in one shared folder would trip over each other;
// GoogleTest's TempDir() follows TEST_TMPDIR, so setting it here moves every test's files. The
// player's settings go there too (XDG_CONFIG_HOME): no test reads or writes the real ones, and
// the programs the tests start inherit the same folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ProcessTempDir {
 public:
  ProcessTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/feierabend-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    path = pattern;
    setenv("TEST_TMPDIR", path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
  }
  ~ProcessTempDir() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

 private:
  std::string path;
};

ProcessTempDir processTempDir;

}  // namespace
