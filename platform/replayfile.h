// A recorded game as a file: what it was played with (level, player's name, the archive, the
// seed of its random numbers), its input tape, and what it ended with. The layout is in the
// README; all numbers are little-endian and a CRC-32 over everything before it closes the file,
// so a damaged or cut file is refused with the reason, never half read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const uint16_t replayVersion = 1;
// A three-minute game read at the fastest frame rates stays far below this; a tape claiming more
// is refused rather than unpacked.
const uint32_t replayTapeLimit = 256u << 20;

struct ReplayOutcome {
  int32_t score = 0;
  int32_t floors = 0;
  uint32_t frames = 0;  // pictures presented from the set-up to the score
};

struct Replay {
  int level = 0;
  std::string playerName;
  uint32_t archiveChecksum = 0;  // of the archive's contents (archiveContentsChecksum)
  uint32_t seed = 0;             // the game's random numbers started from it
  std::vector<uint8_t> tape;     // TapeWriter's bytes
  ReplayOutcome outcome;
};

std::vector<uint8_t> encodeReplay(const Replay& replay);
// False, with the reason in *error, for anything but a whole, undamaged replay of this version.
bool decodeReplay(const uint8_t* bytes, size_t size, Replay* replay, std::string* error);

// Written whole or not at all, as the high scores are (filesave.h): a temporary file of its own
// beside path, renamed when complete.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error);
bool readReplayFile(const std::string& path, Replay* replay, std::string* error);
