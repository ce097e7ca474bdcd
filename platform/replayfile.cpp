/*
 * Turns a Replay into bytes and back, and into a file. The layout is: magic, then a u16 version,
 * u8 level, u8 name length and the name, u32 archive checksum, seed, tape length and packed
 * length, the zlib-packed tape, then score, floors and frames, then a CRC-32 of everything before
 * it. ByteWriter appends fields little-endian. Decoding checks the size, the magic and the CRC
 * first, then reads the fields with a ByteReader that fails once and stays failed. readFields
 * validates the values and unpacks the tape against its stated length.
 */
#include "platform/replayfile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/filesave.h"
#include "state/gamestate.h"

namespace {

// Eight bytes with no terminator, so sizeof magic is 8.
const char magic[] = {'F', 'J', 'R', 'E', 'P', 'L', 'A', 'Y'};
const size_t checksumBytes = 4;
// Magic, version, level, name length, archive checksum, seed, tape and packed lengths, the
// outcome, the checksum: a file can be no shorter than this.
const size_t shortestFile = sizeof magic + 2 + 1 + 1 + 4 + 4 + 4 + 4 + 12 + checksumBytes;
// Even a tape at its limit packs smaller than this.
const size_t longestFile = replayTapeLimit + (1u << 20);
// Also the size of the stack buffer readReplayFile reads the file through.
const size_t unpackChunk = 1 << 16;

// Lowest byte first: u32(0x01020304) appends 04 03 02 01.
class ByteWriter {
 public:
  void raw(const void* data, size_t size) {
    const uint8_t* from = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), from, from + size);
  }
  void u8(uint8_t value) { bytes.push_back(value); }
  void u16(uint16_t value) { little(value, 2); }
  void u32(uint32_t value) { little(value, 4); }

  std::vector<uint8_t> bytes;

 private:
  void little(uint32_t value, int count) {
    for (int i = 0; i < count; i++) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
};

// Reads fields front to back; a read past the end fails it for good, and the caller checks once.
class ByteReader {
 public:
  ByteReader(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {}
  uint8_t u8() { return static_cast<uint8_t>(little(1)); }
  uint16_t u16() { return static_cast<uint16_t>(little(2)); }
  uint32_t u32() { return little(4); }
  const uint8_t* take(size_t count) {
    // Comparing against size - position cannot overflow the way position + count could. Once ok is
    // false every later take fails too, so one good() check covers a whole run of reads.
    if (!ok || count > size - position) {
      ok = false;
      return nullptr;
    }
    const uint8_t* at = bytes + position;
    position += count;
    return at;
  }
  size_t left() const { return size - position; }
  bool good() const { return ok; }

 private:
  uint32_t little(int count) {
    const uint8_t* at = take(count);
    uint32_t value = 0;
    // A failed take yields null, and the value read is then 0.
    for (int i = 0; at && i < count; i++) value |= static_cast<uint32_t>(at[i]) << (8 * i);
    return value;
  }

  const uint8_t* bytes;
  size_t size;
  size_t position = 0;
  bool ok = true;
};

uint32_t crcOf(const uint8_t* bytes, size_t size) {
  // crc32(0, Z_NULL, 0) gives zlib's starting value for a new CRC.
  return static_cast<uint32_t>(crc32(crc32(0, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

std::vector<uint8_t> pack(const std::vector<uint8_t>& tape) {
  // compressBound is the largest packed size zlib can produce, so a single compress call always
  // has room; an empty vector means it failed.
  uLongf packedSize = compressBound(tape.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress(packed.data(), &packedSize, tape.data(), tape.size()) != Z_OK) return {};
  packed.resize(packedSize);
  return packed;
}

// Unpacks chunk by chunk, so that a file claiming a long tape costs memory only for what its
// packed bytes really hold. The packed stream must end exactly where the tape does.
bool unpack(const uint8_t* packed, uint32_t packedSize, uint32_t tapeSize, std::vector<uint8_t>* tape) {
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(packed);
  stream.avail_in = packedSize;
  int status = Z_OK;
  // The tape grows at most 64 KiB per step. A 150000-byte tape grows by 65536, 65536 and then
  // 18928. The resize after each inflate trims what it left unwritten, and the loop ends at the
  // stream's end, on an error, or once tapeSize bytes are out.
  while (status == Z_OK && tape->size() < tapeSize) {
    size_t had = tape->size();
    size_t grow = std::min<size_t>(unpackChunk, tapeSize - had);
    tape->resize(had + grow);
    stream.next_out = tape->data() + had;
    stream.avail_out = static_cast<uInt>(grow);
    status = inflate(&stream, Z_NO_FLUSH);
    tape->resize(had + grow - stream.avail_out);
  }
  bool overran = false;
  if (status == Z_OK) {  // the whole tape is out: only the stream's end may follow
    uint8_t beyond;
    stream.next_out = &beyond;
    stream.avail_out = 1;
    // One spare output byte: if inflate fills it, the stream holds more than the stated tape
    // length.
    status = inflate(&stream, Z_NO_FLUSH);
    overran = stream.avail_out == 0;
  }
  // Whole means the stream ended, nothing lay past tapeSize, no packed bytes are left after the
  // stream, and the length matches exactly. A zero-length tape skips the loop and must end at this
  // probe.
  bool whole = status == Z_STREAM_END && !overran && stream.avail_in == 0 && tape->size() == tapeSize;
  inflateEnd(&stream);
  return whole;
}

// Returns false so that callers can return its result directly.
bool refuse(std::string* error, const std::string& reason) {
  *error = reason;
  return false;
}

// Every field is read before good() is checked once. The null name and packed pointers from a
// failed take are only used after that check passes.
bool readFields(ByteReader& in, Replay* replay, std::string* error) {
  uint16_t version = in.u16();
  if (version != replayVersion) {
    return refuse(error, "it is a replay of format " + std::to_string(version) + ", this game reads format " +
                             std::to_string(replayVersion));
  }
  replay->level = in.u8();
  uint8_t nameLength = in.u8();
  const uint8_t* name = in.take(nameLength);
  replay->archiveChecksum = in.u32();
  replay->seed = in.u32();
  uint32_t tapeSize = in.u32();
  uint32_t packedSize = in.u32();
  const uint8_t* packed = in.take(packedSize);
  replay->outcome.score = static_cast<int32_t>(in.u32());
  replay->outcome.floors = static_cast<int32_t>(in.u32());
  replay->outcome.frames = in.u32();
  if (!in.good()) return refuse(error, "its fields run past its end");
  // The reader spans up to the file's end, so exactly the four checksum bytes must remain after
  // the last field.
  if (in.left() != checksumBytes) return refuse(error, "it has bytes after its last field");
  if (replay->level < levelEasy || replay->level > levelHard)
    return refuse(error, "its level " + std::to_string(replay->level) + " does not exist");
  if (std::memchr(name, 0, nameLength)) return refuse(error, "its player's name holds a zero byte");
  replay->playerName.assign(reinterpret_cast<const char*>(name), nameLength);
  // The stated tape length is checked against the limit before any memory is spent unpacking it.
  if (tapeSize > replayTapeLimit) return refuse(error, "its input tape is too long");
  replay->tape.clear();
  if (!unpack(packed, packedSize, tapeSize, &replay->tape)) return refuse(error, "its input tape does not unpack");
  return true;
}

}  // namespace

std::vector<uint8_t> encodeReplay(const Replay& replay) {
  std::vector<uint8_t> packed = pack(replay.tape);
  ByteWriter out;
  out.raw(magic, sizeof magic);
  out.u16(replayVersion);
  out.u8(static_cast<uint8_t>(replay.level));
  out.u8(static_cast<uint8_t>(replay.playerName.size()));
  out.raw(replay.playerName.data(), replay.playerName.size());
  out.u32(replay.archiveChecksum);
  out.u32(replay.seed);
  out.u32(static_cast<uint32_t>(replay.tape.size()));
  out.u32(static_cast<uint32_t>(packed.size()));
  out.raw(packed.data(), packed.size());
  out.u32(static_cast<uint32_t>(replay.outcome.score));
  out.u32(static_cast<uint32_t>(replay.outcome.floors));
  out.u32(replay.outcome.frames);
  // The CRC covers everything written so far: the magic and every field.
  out.u32(crcOf(out.bytes.data(), out.bytes.size()));
  return out.bytes;
}

bool decodeReplay(const uint8_t* bytes, size_t size, Replay* replay, std::string* error) {
  // Files of at least the shortest length are long enough for the magic and the checksum to be
  // read without any further checks.
  if (size < shortestFile) return refuse(error, "it is cut short");
  if (std::memcmp(bytes, magic, sizeof magic) != 0) return refuse(error, "it is no replay of this game");
  // The checksum is checked before any field is read, so a damaged file never reaches readFields.
  ByteReader trailer(bytes + size - checksumBytes, checksumBytes);
  if (trailer.u32() != crcOf(bytes, size - checksumBytes))
    return refuse(error, "it is damaged or cut (its checksum does not match)");
  // This reader still includes the checksum bytes, which readFields requires to be exactly what
  // remains.
  ByteReader in(bytes + sizeof magic, size - sizeof magic);
  return readFields(in, replay, error);
}

bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error) {
  std::vector<uint8_t> bytes = encodeReplay(replay);
  if (replaceFileWhole(path, bytes.data(), bytes.size())) return true;
  return refuse(error, path + ": " + std::strerror(errno));
}

bool readReplayFile(const std::string& path, Replay* replay, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return refuse(error, std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t chunk[unpackChunk];
  size_t got;
  // Stops once the bytes pass longestFile, so an oversized file costs at most one chunk beyond the
  // limit before it is refused.
  while (bytes.size() <= longestFile && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) return refuse(error, "it could not be read");
  if (bytes.size() > longestFile) return refuse(error, "it is far longer than any replay");
  return decodeReplay(bytes.data(), bytes.size(), replay, error);
}
