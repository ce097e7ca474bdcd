// Replacing a file so that a save cut off at any moment (the program killed, the power gone)
// leaves the old file or the new one, whole, never a mix: the new bytes go to a temporary file
// of their own beside the old one, are synced to disk, renamed over it, and the folder that
// records the rename is synced too.
#pragma once
#include <cstddef>
#include <string>

// The steps of a save, in order. A save may be cut off before any of them.
enum class SaveStep { open, write, sync, close, rename, syncFolder };
const int saveStepCount = static_cast<int>(SaveStep::syncFolder) + 1;
// Called before each step of a save when set; tests cut a save off there. Null in the game.
// Making folders (makeFolders) reaches syncFolder before each folder it syncs.
extern void (*beforeSaveStep)(SaveStep step);

// Writes bytes as the new content of path; false when a step fails, with errno saying why.
// Until the rename the old file stays as it was and no temporary file is left; a failure after
// it (the folder's sync) leaves the new file in place, not yet sure to outlast a power cut.
// The temporary file is created afresh under a name nobody else uses (two copies of the game
// saving at once each write their own) and never through a link planted in its place. When path
// is a symbolic link the file it leads to is replaced and the link stays, as players who keep
// their files elsewhere and link them here expect.
bool replaceFileWhole(const std::string& path, const void* bytes, size_t count);

// Makes the folder and every missing folder above it, each made one recorded on disk (its
// parent synced); false with errno when one cannot be made or synced.
bool makeFolders(const std::string& path);
