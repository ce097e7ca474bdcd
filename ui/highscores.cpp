#include "ui/highscores.h"

#include <cstring>
#include <vector>

#include "platform/filesave.h"

HighScoreEntry highScores[highScoreTables][highScorePlaces];
char playerName[playerNameSize];

namespace {

const char highScoreFile[] = "HISCORE.DAT";
const char fileMagic[4] = {'S', 'A', 'H', 'I'};
const int headerBytes = 8;
const int tableBytes = sizeof highScores;
const char defaultName[] = "NOBODY";
const int defaultScoreStep = 200;

static_assert(sizeof highScores == 360, "the tables fill 360 bytes of the file");

void useDefaults() {
  std::memset(highScores, 0, sizeof highScores);
  for (int t = 0; t < highScoreTables; t++) {
    for (int i = 0; i < highScorePlaces; i++) {
      highScores[t][i].score = defaultScoreStep * (t + 1);
      std::strcpy(highScores[t][i].name, defaultName);
    }
  }
  playerName[0] = '\0';
}

// A name with no terminator in its field is cut at the field's last byte.
void terminateNames() {
  for (auto& table : highScores) {
    for (auto& entry : table) entry.name[sizeof entry.name - 1] = '\0';
  }
  playerName[playerNameSize - 1] = '\0';
}

Sint32 readLittleEndian(const unsigned char* bytes) {
  Uint32 value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<Uint32>(bytes[3]) << 24);
  return static_cast<Sint32>(value);
}

void writeLittleEndian(Sint32 value, unsigned char* bytes) {
  Uint32 bits = static_cast<Uint32>(value);
  for (int i = 0; i < 4; i++) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// The tables are in force when the header, the tables and their checksum are all right.
bool readTables(std::FILE* file) {
  unsigned char header[headerBytes];
  if (std::fread(header, 1, headerBytes, file) != headerBytes) return false;
  if (std::memcmp(header, fileMagic, sizeof fileMagic) != 0) return false;
  if (std::fread(highScores, 1, tableBytes, file) != tableBytes) return false;
  return highScoreChecksum() == readLittleEndian(header + 4);
}

// The file's bytes: header (magic, checksum), the tables, the player's name.
std::vector<unsigned char> fileBytes() {
  std::vector<unsigned char> bytes(headerBytes + tableBytes + playerNameSize);
  std::memcpy(bytes.data(), fileMagic, sizeof fileMagic);
  writeLittleEndian(highScoreChecksum(), bytes.data() + 4);
  std::memcpy(bytes.data() + headerBytes, highScores, tableBytes);
  std::memcpy(bytes.data() + headerBytes + tableBytes, playerName, playerNameSize);
  return bytes;
}

}  // namespace

Sint32 highScoreChecksum() {
  const signed char* bytes = reinterpret_cast<const signed char*>(highScores);
  Sint32 sum = 0;
  for (int i = 0; i < tableBytes; i++) sum += bytes[i];
  return sum;
}

void loadHighScores() {
  std::FILE* file = std::fopen(highScoreFile, "rb");
  loadHighScoresFrom(file);
  if (file) std::fclose(file);
}

void loadHighScoresFrom(std::FILE* file) {
  if (!file || !readTables(file)) {
    useDefaults();
  } else if (std::fread(playerName, 1, playerNameSize, file) != playerNameSize) {
    playerName[0] = '\0';
  }
  terminateNames();
}

// The new file is complete on disk before it replaces the old one, so a full disk or a crash
// during the save never costs the tables kept so far.
void saveHighScores() {
  std::vector<unsigned char> bytes = fileBytes();
  replaceFileWhole(highScoreFile, bytes.data(), bytes.size());
}

int insertHighScore(int tableIndex, int score) {
  HighScoreEntry* table = highScores[tableIndex];
  int place = 0;
  while (place < highScorePlaces && table[place].score > score) place++;
  if (place == highScorePlaces) return -1;
  for (int i = highScorePlaces - 1; i > place; i--) table[i] = table[i - 1];
  table[place].score = score;
  size_t length = strnlen(playerName, sizeof table[place].name - 1);
  std::memcpy(table[place].name, playerName, length);
  table[place].name[length] = '\0';
  return place;
}
