/*
 * Checks how replays go to and from bytes and files: a sample replay must survive writing and
 * reading with every field intact, and a write that fails must leave the folder as it was. A table
 * of damaged encodings feeds `decodeReplay`, and each must be refused with its exact reason.
 * Several damages rewrite the trailing checksum afterwards, so the decoder gets past the checksum
 * test and reaches the field check the case is about. Each test works inside its own
 * `ScratchFolder`, so relative names such as "day.rep" land there.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <dirent.h>
#include <sys/stat.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/replayfile.h"
#include "support/scratchfolder.h"

namespace {

// Where the fields of a replay of this name length lie (see the README's layout).
const size_t versionAt = 8, levelAt = 10, nameAt = 12;

// Only every seventh tape byte is taken from the generator and the rest are zero, so the
// 100000-byte tape packs to far less than a quarter of its size.
Replay sampleReplay() {
  Replay replay;
  replay.level = 2;
  replay.playerName = "M\xDCLLER";  // the name field keeps the typed Latin-1 letters
  replay.archiveChecksum = 0xDEADBEEF;
  replay.seed = 123456789;
  unsigned value = 1;
  for (int i = 0; i < 100000; i++) {
    value = value * 1103515245u + 12345u;
    replay.tape.push_back(static_cast<uint8_t>(i % 7 == 0 ? value >> 24 : 0));
  }
  replay.outcome = {12345, 7, 9000};
  return replay;
}

// With the sample's 6-byte name, the tape length lies at 12 + 6 + 8 = 26 and the packed tape
// begins at 34, after a second four-byte number for the packing's own length.
size_t tapeLengthAt(const Replay& replay) { return nameAt + replay.playerName.size() + 8; }
size_t packedAt(const Replay& replay) { return tapeLengthAt(replay) + 8; }

void expectSame(const Replay& wanted, const Replay& got) {
  EXPECT_EQ(wanted.level, got.level);
  EXPECT_EQ(wanted.playerName, got.playerName);
  EXPECT_EQ(wanted.archiveChecksum, got.archiveChecksum);
  EXPECT_EQ(wanted.seed, got.seed);
  EXPECT_TRUE(wanted.tape == got.tape);
  EXPECT_EQ(wanted.outcome.score, got.outcome.score);
  EXPECT_EQ(wanted.outcome.floors, got.outcome.floors);
  EXPECT_EQ(wanted.outcome.frames, got.outcome.frames);
}

// A folder that cannot be opened gives an empty list rather than a failure.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* directory = opendir(folder.c_str());
  while (dirent* entry = directory ? readdir(directory) : nullptr) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  if (directory) closedir(directory);
  return names;
}

TEST(ReplayFile, KeepsEveryFieldThroughAFile) {
  ScratchFolder folder;
  Replay written = sampleReplay();
  std::string error;

  ASSERT_TRUE(writeReplayFile("day.rep", written, &error)) << error;
  Replay read;
  ASSERT_TRUE(readReplayFile("day.rep", &read, &error)) << error;

  expectSame(written, read);
  EXPECT_EQ(std::vector<std::string>{"day.rep"}, filesIn("."));  // the temporary name is gone
  EXPECT_LT(readWholeFile("day.rep").size(), written.tape.size() / 4);  // the tape is packed
}

// A file that cannot be completed is not left behind, under its name or any other.
TEST(ReplayFile, AFileThatCannotBeWrittenLeavesNothing) {
  ScratchFolder folder;
  ASSERT_EQ(0, mkdir("taken.rep", 0755));
  std::string error;

  EXPECT_FALSE(writeReplayFile("taken.rep", sampleReplay(), &error));
  // A write error names the path, then the system's text for the failure.
  EXPECT_EQ("taken.rep: Is a directory", error);
  EXPECT_FALSE(writeReplayFile("missing/day.rep", sampleReplay(), &error));
  EXPECT_EQ("missing/day.rep: No such file or directory", error);
  EXPECT_EQ(std::vector<std::string>{"taken.rep"}, filesIn("."));
}

// The checksum over everything before it, written again after a change made on purpose.
void mendChecksum(std::vector<uint8_t>& bytes) {
  // The CRC-32 covers every byte but the last four, and it is stored there low byte first.
  uLong crc = crc32(0, Z_NULL, 0);
  crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size() - 4));
  for (int i = 0; i < 4; i++) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

void putNumber(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&, const Replay&)> damage;
  const char* reason;
};
// Without this, gtest would print the case's bytes, function object included, when a case fails.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedReplay : public ::testing::TestWithParam<DamageCase> {};

// The damage is applied to a fresh encoding of the sample, and decoding must fail with exactly the
// case's reason.
TEST_P(DamagedReplay, IsRefusedWithTheReason) {
  Replay original = sampleReplay();
  std::vector<uint8_t> bytes = encodeReplay(original);
  GetParam().damage(bytes, original);

  Replay read;
  std::string error;
  EXPECT_FALSE(decodeReplay(bytes.data(), bytes.size(), &read, &error));
  EXPECT_EQ(GetParam().reason, error);
}

const char damagedOrCut[] = "it is damaged or cut (its checksum does not match)";

// The order of the checks shows in the cases. Twenty bytes are "cut short" before any checksum is
// tested. A wrong first byte is "no replay" even though its checksum no longer matches. A cut or
// changed byte elsewhere fails on the checksum.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedReplay,
    ::testing::Values(
        DamageCase{"Empty", [](auto& b, auto&) { b.clear(); }, "it is cut short"},
        DamageCase{"OnlyTheStart", [](auto& b, auto&) { b.resize(20); }, "it is cut short"},
        DamageCase{"CutInTheMiddle", [](auto& b, auto&) { b.resize(b.size() / 2); }, damagedOrCut},
        DamageCase{"LastByteMissing", [](auto& b, auto&) { b.pop_back(); }, damagedOrCut},
        DamageCase{"OneByteMore", [](auto& b, auto&) { b.push_back(0); }, damagedOrCut},
        DamageCase{"NameChanged", [](auto& b, auto&) { b[nameAt] ^= 0x20; }, damagedOrCut},
        DamageCase{"TapeChanged", [](auto& b, auto& r) { b[packedAt(r) + 40] ^= 0x01; }, damagedOrCut},
        DamageCase{"ResultChanged", [](auto& b, auto&) { b[b.size() - 12] ^= 0x01; }, damagedOrCut},
        DamageCase{"ChecksumChanged", [](auto& b, auto&) { b.back() ^= 0x80; }, damagedOrCut},
        DamageCase{"NoReplay", [](auto& b, auto&) { b[0] = 'X'; }, "it is no replay of this game"},
        DamageCase{"OtherFormat",
                   [](auto& b, auto&) {
                     b[versionAt] = 2;
                     mendChecksum(b);
                   },
                   "it is a replay of format 2, this game reads format 1"},
        DamageCase{"NoSuchLevel",
                   [](auto& b, auto&) {
                     b[levelAt] = 4;
                     mendChecksum(b);
                   },
                   "its level 4 does not exist"},
        DamageCase{"ZeroInTheName",
                   [](auto& b, auto&) {
                     b[nameAt + 1] = 0;
                     mendChecksum(b);
                   },
                   "its player's name holds a zero byte"},
        DamageCase{"TapeTooLong",
                   [](auto& b, auto& r) {
                     // Only the tape length is mended here, so the decoder is expected to refuse
                     // it against `replayTapeLimit` before trying to unpack.
                     putNumber(b, tapeLengthAt(r), replayTapeLimit + 1);
                     mendChecksum(b);
                   },
                   "its input tape is too long"},
        DamageCase{"TapeLongerThanItsPacking",
                   [](auto& b, auto& r) {
                     // Declaring 100001 bytes when the packing gives back 100000 must fail to
                     // unpack, just as declaring 99999 does below.
                     putNumber(b, tapeLengthAt(r), static_cast<uint32_t>(r.tape.size() + 1));
                     mendChecksum(b);
                   },
                   "its input tape does not unpack"},
        DamageCase{"TapeShorterThanItsPacking",
                   [](auto& b, auto& r) {
                     putNumber(b, tapeLengthAt(r), static_cast<uint32_t>(r.tape.size() - 1));
                     mendChecksum(b);
                   },
                   "its input tape does not unpack"},
        DamageCase{"PackingDamaged",
                   [](auto& b, auto& r) {
                     b[packedAt(r) + 2] ^= 0xFF;
                     mendChecksum(b);
                   },
                   "its input tape does not unpack"},
        DamageCase{"PackingLongerThanTheFile",
                   [](auto& b, auto& r) {
                     // The packed length sits four bytes after the tape length, and a value near
                     // 2^32 points far past the file's end.
                     putNumber(b, tapeLengthAt(r) + 4, 0xFFFFFF00u);
                     mendChecksum(b);
                   },
                   "its fields run past its end"},
        DamageCase{"ByteBeforeTheChecksum",
                   [](auto& b, auto&) {
                     // The extra zero sits between the last field and the checksum, so every field
                     // still reads, but a byte is left over.
                     b.insert(b.end() - 4, 0);
                     mendChecksum(b);
                   },
                   "it has bytes after its last field"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(ReplayFile, AMissingFileIsNamedAsSuch) {
  ScratchFolder folder;
  Replay read;
  std::string error;
  EXPECT_FALSE(readReplayFile("none.rep", &read, &error));
  // Unlike a write error, a read error for a missing file holds only the system's text, with no
  // path in front.
  EXPECT_EQ("No such file or directory", error);
}

}  // namespace
