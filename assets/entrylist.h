// The archive's entries in the order the scene set-up reads them: the one list the asset
// generator writes from and the tests build small archives from.
#pragma once
#include <string>
#include <vector>

// Entry names with their extensions (".bmp" or ".wav"), duplicates included.
const std::vector<std::string>& archiveEntryOrder();
