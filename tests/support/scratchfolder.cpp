/*
 * ScratchFolder makes a new folder under /tmp and enters it, keeping the previous directory. The
 * destructor goes back and deletes the folder. The constructor throws if any step fails, and the
 * destructor never throws. The free functions read, write and list files by path.
 */
#include "support/scratchfolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchFolder::ScratchFolder() {
  char current[4096];
  if (!getcwd(current, sizeof current)) throw std::runtime_error("no current directory");
  previous = current;
  char pattern[] = "/tmp/feierabend-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no scratch folder");
  folder = pattern;
  if (chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter the scratch folder");
}

ScratchFolder::~ScratchFolder() {
  // If the previous directory cannot be entered again, the folder is left in place rather than
  // removed.
  if (chdir(previous.c_str()) != 0) return;
  std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "left %s behind\n", folder.c_str());
}

std::vector<unsigned char> readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A missing or unreadable file gives an empty vector.
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

void writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (!listing) return names;
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  // Sorted so the result does not depend on readdir's order. A missing folder gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}
