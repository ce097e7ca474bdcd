#include "platform/settingsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/filesave.h"

Settings keptSettings;

namespace {

const char settingsFolderName[] = "feierabendjob";
const char settingsFileName[] = "settings.conf";

// Far more than a settings file ever holds; whatever is larger is not one (and is not read
// into memory).
const size_t largestSettingsFile = 64 * 1024;

bool fileInUse = false;

std::string configFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.config";
  return "";
}

void complain(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), what.c_str());
}

std::string tooLarge() { return "is larger than " + std::to_string(largestSettingsFile / 1024) + " KiB"; }

std::string readFailure() { return std::string("cannot be read (") + std::strerror(errno) + ")"; }

// Reads into *text up to one byte more than a settings file may have (a file may grow while it
// is read); "" or why it could not.
std::string readBounded(int file, std::string* text) {
  char block[4096];
  while (text->size() <= largestSettingsFile) {
    ssize_t got = read(file, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return readFailure();
    if (got == 0) return "";
    text->append(block, static_cast<size_t>(got));
  }
  return "";
}

// The file's text into *text, or why there is none to read ("" when it is simply not there).
// It is opened without waiting (a FIFO in its place would wait for a writer for ever), and only
// a regular file of a settings file's size is read.
std::string readSettingsFileText(const std::string& path, std::string* text) {
  int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return errno == ENOENT ? "" : readFailure();
  struct stat info;
  std::string problem;
  if (fstat(file, &info) != 0) {
    problem = readFailure();
  } else if (S_ISDIR(info.st_mode)) {
    problem = "is a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    problem = "is not a regular file";
  } else if (static_cast<unsigned long long>(info.st_size) > largestSettingsFile) {
    problem = tooLarge();
  } else {
    problem = readBounded(file, text);
    if (problem.empty() && text->size() > largestSettingsFile) problem = tooLarge();
  }
  close(file);
  if (!problem.empty()) text->clear();
  return problem;
}

}  // namespace

void useSettingsFile(bool use) { fileInUse = use; }

std::string settingsFilePath() {
  std::string folder = configFolder();
  if (folder.empty()) return "";
  return folder + "/" + settingsFolderName + "/" + settingsFileName;
}

void loadSettingsFile() {
  keptSettings = Settings();
  std::string path = settingsFilePath();
  if (!fileInUse || path.empty()) return;
  std::string text;
  std::string problem = readSettingsFileText(path, &text);
  if (!problem.empty()) {
    complain(path, problem + ", defaults used");
    return;
  }
  std::vector<std::string> complaints;
  readSettingsText(text, &keptSettings, &complaints);
  for (const std::string& complaint : complaints) complain(path, complaint + ", default kept");
}

void saveSettingsFile() {
  std::string path = settingsFilePath();
  if (!fileInUse || path.empty()) return;
  std::string text = settingsText(keptSettings);
  bool saved = makeFolders(path.substr(0, path.rfind('/'))) && replaceFileWhole(path, text.data(), text.size());
  if (!saved) complain(path, std::string("cannot be written (") + std::strerror(errno) + ")");
}
