#include "platform/settingsfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/filesave.h"

Settings keptSettings;

namespace {

const char settingsFolderName[] = "feierabendjob";
const char settingsFileName[] = "settings.conf";

bool fileInUse = false;

std::string configFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.config";
  return "";
}

// Makes the folder and any missing folder above it.
bool makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

void complain(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), what.c_str());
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
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (errno != ENOENT) complain(path, std::string("cannot be read (") + std::strerror(errno) + "), defaults used");
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::vector<std::string> complaints;
  readSettingsText(text.str(), &keptSettings, &complaints);
  for (const std::string& complaint : complaints) complain(path, complaint + ", default kept");
}

void saveSettingsFile() {
  std::string path = settingsFilePath();
  if (!fileInUse || path.empty()) return;
  std::string text = settingsText(keptSettings);
  bool saved = makeFolders(path.substr(0, path.rfind('/'))) && replaceFileWhole(path, text.data(), text.size());
  if (!saved) complain(path, std::string("cannot be written (") + std::strerror(errno) + ")");
}
