#include "platform/filesave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

void (*beforeSaveStep)(SaveStep step) = nullptr;

namespace {

void reach(SaveStep step) {
  if (beforeSaveStep) beforeSaveStep(step);
}

bool writeAndSync(std::FILE* file, const void* bytes, size_t count) {
  reach(SaveStep::write);
  if (std::fwrite(bytes, 1, count, file) != count) return false;
  reach(SaveStep::flush);
  if (std::fflush(file) != 0) return false;
  reach(SaveStep::sync);
  return fsync(fileno(file)) == 0;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is only lasting once the folder that records it is on disk; until then a power cut
// can bring back the old file.
void syncFolder(const std::string& folderPath) {
  int folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

}  // namespace

bool replaceFileWhole(const std::string& path, const void* bytes, size_t count) {
  const std::string temporary = path + ".tmp";
  reach(SaveStep::open);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool written = writeAndSync(file, bytes, count);
  reach(SaveStep::close);
  bool closed = std::fclose(file) == 0;
  if (written && closed) {
    reach(SaveStep::rename);
    if (std::rename(temporary.c_str(), path.c_str()) == 0) {
      reach(SaveStep::syncFolder);
      syncFolder(folderOf(path));
      return true;
    }
  }
  std::remove(temporary.c_str());
  return false;
}
