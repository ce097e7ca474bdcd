/*
 * Reads and writes the player's settings as lines of "key = value". One table of keys ties each
 * name to its kind, to the comment written above it and to the Settings member it fills. Reading
 * splits the text into lines, drops comments and blanks, finds the name in that table and parses
 * the value by its kind. Writing walks the same table in order and prints each value in a form the
 * reader takes back. A line that gives nothing usable leaves its member as it was and becomes a
 * complaint carrying the line number.
 */
#include "platform/settings.h"

#include <cstdlib>

namespace {

// Put at the top of every saved text; its lines start with '#', so reading the text back skips
// them.
const char headerComment[] =
    "# 100% Feierabendjob: the player's settings. The game rewrites this file when the window's\n"
    "# size is changed in play (Page Up, Page Down) and keeps every other key as it stands here;\n"
    "# lines are \"key = value\", anything after '#' is a comment.\n";

// A complaint quotes this much of what it could not read, so that a damaged file of long lines
// gives short complaints.
const size_t longestQuote = 40;

// The kind chooses both the parser in readValue and the printer in valueText, so a new kind needs
// a case in each.
enum class Kind { scale, onOff, volume, address };

// readValue and valueText use number for scale and volume keys, flag for onOff keys and text for
// address keys; the table leaves the other pointers null.
struct Key {
  const char* name;
  Kind kind;
  const char* comment;
  int Settings::*number;
  bool Settings::*flag;
  // Defaults to null so that the entries that are not addresses can leave it out.
  std::string Settings::*text = nullptr;
};

// Every key of the file, in the order it is written.
const Key keys[] = {
    {"scale", Kind::scale, "window size: the picture times 1 to 16, or auto (the largest that fits)",
     &Settings::windowScale, nullptr},
    {"fullscreen", Kind::onOff, "start in full screen: yes or no (F12 and Alt+Enter switch for the run only)", nullptr,
     &Settings::fullScreen},
    {"fill", Kind::onOff, "full screen as large as the screen allows (yes) or a whole multiple (no)", nullptr,
     &Settings::fill},
    {"sound", Kind::onOff, "start with sound on: yes or no (F11 switches for the run only)", nullptr, &Settings::sound},
    {"volume_effects", Kind::volume, "volume of the sound effects and voices, 0 to 100", &Settings::effectsVolume,
     nullptr},
    {"volume_music", Kind::volume, "volume of the music, 0 to 100", &Settings::musicVolume, nullptr},
    {"world_table", Kind::address, "send every game to this world table (http://... or https://...), empty: none",
     nullptr, nullptr, &Settings::worldTable},
};

// Strips spaces, tabs and carriage returns from both ends, so a file saved with CRLF line ends
// still reads. An all-blank text gives "". For example, " a b \r" gives "a b".
std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Takes plain digits only, at most nine of them, so atoi cannot overflow an int. A sign is
// refused, so "-1" and "+5" fail, as does "". "007" reads as 7. On failure *value keeps its old
// value.
bool readNumber(const std::string& text, int lowest, int highest, int* value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  int number = std::atoi(text.c_str());
  if (number < lowest || number > highest) return false;
  *value = number;
  return true;
}

// An address a world table can be reached at, or nothing at all.
bool readAddress(const std::string& text, std::string* value) {
  bool web = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
  if (!text.empty() && (!web || text.find_first_of(" \t") != std::string::npos)) return false;
  *value = text;
  return true;
}

// Four spellings each way, matched with case, so "Yes" is refused.
bool readOnOff(const std::string& text, bool* value) {
  bool yes = text == "yes" || text == "on" || text == "true" || text == "1";
  bool no = text == "no" || text == "off" || text == "false" || text == "0";
  if (yes || no) *value = yes;
  return yes || no;
}

// Sets the key from the value; false (and nothing set) when the value is not one the key takes.
bool readValue(const Key& key, const std::string& value, Settings* settings) {
  switch (key.kind) {
    case Kind::scale:
      // "auto" is stored as chosenByDesktop (0), below the 1 a number may give, so the two never
      // collide.
      if (value == "auto") {
        settings->*key.number = chosenByDesktop;
        return true;
      }
      return readNumber(value, 1, largestWindowScale, &(settings->*key.number));
    case Kind::onOff: return readOnOff(value, &(settings->*key.flag));
    case Kind::volume: return readNumber(value, 0, fullVolumeSetting, &(settings->*key.number));
    case Kind::address: return readAddress(value, &(settings->*key.text));
  }
  return false;
}

// The match is exact and case-sensitive; a null result makes readLine complain about an unknown
// key.
const Key* keyNamed(const std::string& name) {
  for (const Key& key : keys) {
    if (name == key.name) return &key;
  }
  return nullptr;
}

// Text from the file for a complaint: in quotes, cut short, control characters shown as '?'
// so that a damaged file cannot steer the terminal.
std::string quoted(const std::string& text) {
  // Cut to 40 characters, with "..." inside the closing quote when the text was longer.
  std::string shown = text.substr(0, longestQuote);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return "\"" + shown + (text.size() > longestQuote ? "...\"" : "\"");
}

// The complaint about one line, or "" when it was read.
std::string readLine(const std::string& line, Settings* settings) {
  // Everything from the first '#' on is dropped, so a value cannot contain '#'.
  std::string text = trimmed(line.substr(0, line.find('#')));
  if (text.empty()) return "";
  size_t equals = text.find('=');
  if (equals == std::string::npos) return "not a \"key = value\" line";
  std::string name = trimmed(text.substr(0, equals));
  std::string value = trimmed(text.substr(equals + 1));
  const Key* key = keyNamed(name);
  if (!key) return "unknown key " + quoted(name);
  if (!readValue(*key, value, settings)) return quoted(value) + " is no value for " + name;
  return "";
}

// Each kind is printed in the form its parser accepts: scale 0 as "auto", flags as yes or no, and
// an empty address as nothing after the '='.
std::string valueText(const Key& key, const Settings& settings) {
  switch (key.kind) {
    case Kind::scale: {
      int scale = settings.*key.number;
      return scale == chosenByDesktop ? "auto" : std::to_string(scale);
    }
    case Kind::onOff: return settings.*key.flag ? "yes" : "no";
    case Kind::volume: return std::to_string(settings.*key.number);
    case Kind::address: return settings.*key.text;
  }
  return "";
}

}  // namespace

// Compares every field; a field added to Settings must be added here too.
bool operator==(const Settings& a, const Settings& b) {
  return a.windowScale == b.windowScale && a.fullScreen == b.fullScreen && a.fill == b.fill &&
         a.sound == b.sound && a.effectsVolume == b.effectsVolume && a.musicVolume == b.musicVolume &&
         a.worldTable == b.worldTable;
}

// Lines are split on '\n' only; a trailing '\r' is removed by trimmed. Lines are numbered from 1.
// A final newline adds no empty line, because the loop ends once start passes the end. A key given
// twice takes the later line's value.
void readSettingsText(const std::string& text, Settings* settings, std::vector<std::string>* complaints) {
  size_t start = 0;
  for (int lineNumber = 1; start < text.size(); lineNumber++) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string complaint = readLine(text.substr(start, end - start), settings);
    if (!complaint.empty()) complaints->push_back("line " + std::to_string(lineNumber) + ": " + complaint);
    start = end + 1;
  }
}

// Each key gets a blank line, its comment and "name = value", in table order. For example,
// windowScale 0 is written as "scale = auto".
std::string settingsText(const Settings& settings) {
  std::string text = headerComment;
  for (const Key& key : keys) {
    text += "\n# " + std::string(key.comment) + "\n" + key.name + " = " + valueText(key, settings) + "\n";
  }
  return text;
}
