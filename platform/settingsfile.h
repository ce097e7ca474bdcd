// The settings between runs: one file, read at start-up. The game itself writes into it only the
// window's size chosen in play (Page Up / Page Down); full screen, sound, fill and the volumes
// are there only when the player wrote them in, as the keys that switch full screen and sound
// act for the run alone. The desktop keeps it in ${XDG_CONFIG_HOME:-$HOME/.config}/feierabendjob/.
#pragma once
#include <string>

#include "platform/settings.h"

// The settings as the file says them (not the run's state); a window size chosen in play goes
// here, then to the file, with the rest as the file said.
extern Settings keptSettings;

// Until the start-up turns it on nothing is read or written (a --check run, tests).
void useSettingsFile(bool use);
// Where the file is (empty when no folder for it is known).
std::string settingsFilePath();
// Reads the file into keptSettings (defaults where there is none); each line it cannot use, and
// a file it cannot read (also a folder, a FIFO or a device in its place, or a file larger than
// any settings file), is a line on standard error.
void loadSettingsFile();
// Writes keptSettings to the file, whole or not at all (a line on standard error when it cannot).
void saveSettingsFile();
