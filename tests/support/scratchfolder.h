// A fresh empty folder that is the current directory for the life of the object, for code
// that reads and writes HISCORE.DAT, screenshot.bmp and zandor.dat where it runs.
#pragma once
#include <string>
#include <vector>

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return folder; }

 private:
  std::string folder;
  std::string previous;
};

std::vector<unsigned char> readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);
bool fileExists(const std::string& path);
// The names in a folder, sorted, without "." and "..".
std::vector<std::string> namesIn(const std::string& folder);
