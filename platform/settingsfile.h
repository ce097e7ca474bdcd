// The settings between runs: one file, read at start-up and written whenever the player changes
// a choice in play. The desktop keeps it in ${XDG_CONFIG_HOME:-$HOME/.config}/feierabendjob/.
#pragma once
#include <string>

#include "platform/settings.h"

// The settings as kept in the file; a choice changed in play goes here, then to the file.
extern Settings keptSettings;

// Until the start-up turns it on nothing is read or written (a --check run, tests).
void useSettingsFile(bool use);
// Where the file is (empty when no folder for it is known).
std::string settingsFilePath();
// Reads the file into keptSettings (defaults where there is none); each line it cannot use, and
// a file it cannot read, is a line on standard error.
void loadSettingsFile();
// Writes keptSettings to the file, whole or not at all (a line on standard error when it cannot).
void saveSettingsFile();
