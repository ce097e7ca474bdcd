// Replacing a file so that a save cut off at any moment (the program killed, the power gone)
// leaves the old file or the new one, whole, never a mix: the new bytes go to PATH.tmp, are
// synced to disk, renamed over PATH, and the folder that records the rename is synced too.
#pragma once
#include <cstddef>
#include <string>

// The steps of a save, in order. A save may be cut off before any of them.
enum class SaveStep { open, write, flush, sync, close, rename, syncFolder };
const int saveStepCount = static_cast<int>(SaveStep::syncFolder) + 1;
// Called before each step of a save when set; tests cut a save off there. Null in the game.
extern void (*beforeSaveStep)(SaveStep step);

// Writes bytes as the new content of path; false (the old file as it was, no temporary file
// left) when any step fails.
bool replaceFileWhole(const std::string& path, const void* bytes, size_t count);
