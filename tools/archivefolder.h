// An archive unpacked into a folder: one file per entry and a list that keeps the order.
#pragma once
#include <string>
#include <vector>

#include "tools/archivefile.h"

extern const char* const archiveListFile;  // "entries.list" in the folder

// Writes the entries as files of folder, which must not exist yet; all or nothing.
bool extractToFolder(const std::vector<ArchiveEntry>& entries, const std::string& folder, std::string* error);
// Reads entries back from such a folder, in the list's order.
bool readFolder(const std::string& folder, std::vector<ArchiveEntry>* entries, std::string* error);
