// One PNG showing every picture of an archive at 1:1 under its entry name.
#pragma once
#include <string>
#include <vector>

#include "tools/archivefile.h"

// Decodes every ".bmp" entry as the game does and writes the sheet to path, all or nothing.
bool writeContactSheet(const std::vector<ArchiveEntry>& entries, const std::string& path, std::string* error);
