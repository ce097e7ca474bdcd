// Whole archives in memory for the archive tool: every entry in its stored order.
#pragma once
#include <string>
#include <vector>

struct ArchiveEntry {
  std::string name;
  std::vector<unsigned char> data;
};

// Reads every entry of the archive at path; false with a reason when it cannot be opened or
// is damaged anywhere.
bool readWholeArchive(const std::string& path, std::vector<ArchiveEntry>* entries, std::string* error);
// Writes the entries as an archive, all or nothing; false with a reason naming a bad entry.
bool writeWholeArchive(const std::string& path, const std::vector<ArchiveEntry>& entries, std::string* error);
