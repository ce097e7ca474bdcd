// Arbitrary bytes as a replay file: reading must refuse them with a reason or accept them, and
// an accepted replay's input tape must read to its end or stop at a damaged record. The same
// bytes are read as a tape too, since a packed tape behind a good checksum is rarely reached.
#include <unistd.h>

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/inputtape.h"
#include "platform/replayfile.h"

namespace {

const char magic[] = "FJREPLAY";
const size_t magicBytes = 8, checksumBytes = 4;

// With the first bit set the input gets the right magic and a matching checksum, so that the
// fields behind them are reached.
void mend(std::vector<uint8_t>& bytes) {
  if (bytes.size() < magicBytes + checksumBytes) return;
  std::memcpy(bytes.data(), magic, magicBytes);
  size_t body = bytes.size() - checksumBytes;
  uLong crc = crc32(crc32(0, Z_NULL, 0), bytes.data(), static_cast<uInt>(body));
  for (size_t i = 0; i < checksumBytes; i++) bytes[body + i] = static_cast<uint8_t>(crc >> (8 * i));
}

void writeReplay(const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen("game.rep", "wb");
  if (!file) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Every record takes at least one byte; a reader that stops neither at the end nor at damage
// has gone wrong.
void readWholeTape(const std::vector<uint8_t>& tape) {
  TapeReader reader(tape.data(), tape.size());
  TapeEntry entry;
  size_t records = 0;
  while (reader.next(&entry)) {
    if (++records > tape.size()) std::abort();
  }
  if (reader.atEnd() == reader.damaged()) std::abort();
}

char scratch[] = "/tmp/replay-fuzz-XXXXXX";

void removeScratch() {
  std::remove("game.rep");
  rmdir(scratch);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!mkdtemp(scratch) || chdir(scratch) != 0) std::abort();
  std::atexit(removeScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  readWholeTape(bytes);
  if (size > 0 && (data[0] & 1)) mend(bytes);
  writeReplay(bytes);
  Replay replay;
  std::string error;
  if (!readReplayFile("game.rep", &replay, &error)) {
    if (error.empty()) std::abort();  // a refusal always names its reason
    return 0;
  }
  if (replay.tape.size() > replayTapeLimit) std::abort();
  readWholeTape(replay.tape);
  return 0;
}
