// Arbitrary bytes as HISCORE.DAT: loading and inserting must leave every name terminated.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/highscores.h"

namespace {

const int checksumOffset = 4;
const int tablesOffset = 8;
const size_t tablesEnd = tablesOffset + sizeof highScores;

void requireTerminatedNames() {
  for (auto& table : highScores) {
    for (auto& entry : table) {
      if (!std::memchr(entry.name, 0, sizeof entry.name)) std::abort();
    }
  }
  if (!std::memchr(playerName, 0, sizeof playerName)) std::abort();
}

// With the first bit set the input gets a matching checksum, so the name checks are reached.
// The file is read from memory: a score file on disk would cost more than the loading itself.
void loadScoreFile(const uint8_t* data, size_t size) {
  unsigned char bytes[512];
  size = size > sizeof bytes ? sizeof bytes : size;
  std::memcpy(bytes, data, size);
  if ((data[0] & 1) && size >= tablesEnd) {
    int32_t sum = 0;
    for (size_t i = tablesOffset; i < tablesEnd; i++) sum += static_cast<signed char>(bytes[i]);
    for (int i = 0; i < 4; i++) bytes[checksumOffset + i] = static_cast<unsigned char>(static_cast<uint32_t>(sum) >> (8 * i));
    std::memcpy(bytes, "SAHI", 4);
  }
  std::FILE* file = fmemopen(bytes, size, "rb");
  if (!file) std::abort();
  loadHighScoresFrom(file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  loadScoreFile(data, size);
  requireTerminatedNames();
  int32_t score = 0;
  std::memcpy(&score, data + size - (size >= 4 ? 4 : size), size >= 4 ? 4 : size);
  int place = insertHighScore(data[0] % highScoreTables, score);
  if (place < -1 || place >= highScorePlaces) std::abort();
  requireTerminatedNames();
  return 0;
}
