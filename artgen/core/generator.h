// Building zandor.dat from the art book, and previews of single entries while drawing them.
#pragma once
#include <string>
#include <vector>

#include "artgen/core/art.h"

// Makes every entry of order (duplicates made again) and writes the archive to path, all or
// nothing. False, with a reason naming the entry, when an entry has no maker, its maker fails
// or it breaks the archive's limits; nothing is written then.
bool buildArchive(const ArtBook& book, const std::vector<std::string>& order, const std::string& path,
                  std::string* error);

// Writes every registered entry whose name contains filter into folder: pictures as PNG after
// palette reduction (transparent pixels as a checkerboard), sounds as WAVE. Returns how many
// files were written, -1 (with a reason) when one could not be made or written.
int writePreviews(const ArtBook& book, const std::string& folder, const std::string& filter, std::string* error);
