// The player's choices that outlast a run: the window's scale, full screen, the fill mode, sound
// on or off, the two volumes and the world table the games are sent to. Kept as a short text of "key = value" lines that a player may
// edit by hand; this part only reads and writes that text (where it lives is the platform's
// business, see settingsfile.h).
#pragma once
#include <string>
#include <vector>

const int chosenByDesktop = 0;  // windowScale: the largest that fits the desktop
const int largestWindowScale = 16;
const int fullVolumeSetting = 100;

struct Settings {
  int windowScale = chosenByDesktop;  // the window is the picture times this
  bool fullScreen = false;            // start in full screen
  bool fill = false;                  // full screen fills the screen's height (or width), not a whole multiple
  bool sound = true;                  // sound on (F11)
  int effectsVolume = fullVolumeSetting;  // 0..100, on top of the game's own volume plan
  int musicVolume = fullVolumeSetting;
  std::string worldTable;             // http(s) address of a world table that gets every game; "" sends none
};

bool operator==(const Settings& a, const Settings& b);

// Reads the text over *settings: every good line sets its key. A line that is damaged, names an
// unknown key or gives a value out of range leaves that key as it was and adds a complaint
// ("line N: ..."); comments (from '#') and blank lines are skipped.
void readSettingsText(const std::string& text, Settings* settings, std::vector<std::string>* complaints);
// The whole text for settings, with a comment on every key, that reads back to the same settings.
std::string settingsText(const Settings& settings);
