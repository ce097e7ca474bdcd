#include "platform/filesave.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

void (*beforeSaveStep)(SaveStep step) = nullptr;

namespace {

// A link that leads on through more links than this is taken for a loop, as the system does.
const int mostLinksFollowed = 40;
// A fresh temporary name is only refused when it is taken; this many refusals in a row mean
// something else is wrong.
const int temporaryNameTries = 100;
const char nameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const int nameLetterCount = sizeof nameLetters - 1;
const int temporarySuffixLength = 10;
const char temporaryMark[] = ".tmp-";

void reach(SaveStep step) {
  if (beforeSaveStep) beforeSaveStep(step);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (path itself when it is no link, or not there yet).
bool followLinks(const std::string& path, std::string* target) {
  std::string current = path;
  for (int hop = 0; hop <= mostLinksFollowed; hop++) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = current;
      return true;
    }
    char link[PATH_MAX];
    ssize_t length = readlink(current.c_str(), link, sizeof link);
    if (length < 0) return false;
    if (length == static_cast<ssize_t>(sizeof link)) {
      errno = ENAMETOOLONG;
      return false;
    }
    std::string next(link, static_cast<size_t>(length));
    current = next[0] == '/' ? next : folderOf(current) + "/" + next;
  }
  errno = ELOOP;
  return false;
}

// Letters that differ between processes and between the saves of one process; the exclusive
// creation, not these, is what makes the name the save's own.
std::string temporarySuffix() {
  static uint64_t savesSoFar = 0;
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t bits = (static_cast<uint64_t>(getpid()) << 40) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
                  static_cast<uint64_t>(now.tv_nsec) ^ (++savesSoFar * 0x9E3779B97F4A7C15ull);
  std::string suffix;
  for (int i = 0; i < temporarySuffixLength; i++) {
    bits ^= bits >> 31;
    bits *= 0xBF58476D1CE4E5B9ull;
    bits ^= bits >> 27;
    suffix += nameLetters[bits % nameLetterCount];
  }
  return suffix;
}

// Creates a new file beside target that did not exist before (so no link or file of anyone
// else's is ever opened), with the old file's permissions when there is one.
int createTemporary(const std::string& target, std::string* temporary) {
  for (int attempt = 0; attempt < temporaryNameTries; attempt++) {
    *temporary = target + temporaryMark + temporarySuffix();
    int file = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0 && errno == EEXIST) continue;
    struct stat old;
    if (file >= 0 && stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(file, old.st_mode & 0777);
    return file;
  }
  return -1;
}

bool writeAll(int file, const void* bytes, size_t count) {
  const char* next = static_cast<const char*>(bytes);
  while (count > 0) {
    ssize_t written = write(file, next, count);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;  // no progress and no reason given
      return false;
    }
    next += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

bool writeAndSync(int file, const void* bytes, size_t count) {
  reach(SaveStep::write);
  if (!writeAll(file, bytes, count)) return false;
  reach(SaveStep::sync);
  return fsync(file) == 0;
}

// A rename or a new folder is only lasting once the folder that records it is on disk; until
// then a power cut can bring back the old state.
bool syncFolder(const std::string& folderPath) {
  reach(SaveStep::syncFolder);
  int folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  bool synced = fsync(folder) == 0;
  int failure = errno;
  close(folder);
  errno = failure;
  return synced;
}

}  // namespace

bool replaceFileWhole(const std::string& path, const void* bytes, size_t count) {
  reach(SaveStep::open);
  std::string target, temporary;
  if (!followLinks(path, &target)) return false;
  int file = createTemporary(target, &temporary);
  if (file < 0) return false;
  bool saved = writeAndSync(file, bytes, count);
  int failure = errno;
  reach(SaveStep::close);
  if (close(file) != 0 && saved) {
    saved = false;
    failure = errno;
  }
  if (saved) {
    reach(SaveStep::rename);
    saved = rename(temporary.c_str(), target.c_str()) == 0;
    failure = errno;
  }
  if (!saved) {
    unlink(temporary.c_str());
    errno = failure;
    return false;
  }
  return syncFolder(folderOf(target));
}

bool makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) == 0) {
      if (!syncFolder(folderOf(part))) return false;
    } else if (errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}
