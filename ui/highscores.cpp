#include "ui/highscores.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

HighScoreEntry highScores[highScoreTables][highScorePlaces];
char playerName[playerNameSize];
void (*beforeSaveStep)(SaveStep step) = nullptr;

namespace {

const char highScoreFile[] = "HISCORE.DAT";
const char highScoreTempFile[] = "HISCORE.DAT.tmp";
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

void reach(SaveStep step) {
  if (beforeSaveStep) beforeSaveStep(step);
}

bool writePart(std::FILE* file, SaveStep step, const void* bytes, size_t count) {
  reach(step);
  return std::fwrite(bytes, 1, count, file) == count;
}

bool writeWhole(std::FILE* file) {
  unsigned char header[headerBytes];
  std::memcpy(header, fileMagic, sizeof fileMagic);
  writeLittleEndian(highScoreChecksum(), header + 4);
  if (!writePart(file, SaveStep::writeHeader, header, headerBytes) ||
      !writePart(file, SaveStep::writeTables, highScores, tableBytes) ||
      !writePart(file, SaveStep::writeName, playerName, playerNameSize)) {
    return false;
  }
  reach(SaveStep::flush);
  if (std::fflush(file) != 0) return false;
  reach(SaveStep::sync);
  return fsync(fileno(file)) == 0;
}

// A rename is only lasting once the folder that records it is on disk; until then a power cut
// can bring back the old file.
void syncCurrentFolder() {
  int folder = open(".", O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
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
  reach(SaveStep::open);
  std::FILE* file = std::fopen(highScoreTempFile, "wb");
  if (!file) return;
  bool written = writeWhole(file);
  reach(SaveStep::close);
  bool closed = std::fclose(file) == 0;
  if (written && closed) {
    reach(SaveStep::rename);
    if (std::rename(highScoreTempFile, highScoreFile) == 0) {
      reach(SaveStep::syncFolder);
      syncCurrentFolder();
      return;
    }
  }
  std::remove(highScoreTempFile);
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
