// The page keeps no settings file: the page itself decides the picture's size and full screen,
// and every visit starts with sound on at the game's own volumes.
#include "platform/settingsfile.h"

Settings keptSettings;

void useSettingsFile(bool) {}

std::string settingsFilePath() { return ""; }

void loadSettingsFile() { keptSettings = Settings(); }

void saveSettingsFile() {}
