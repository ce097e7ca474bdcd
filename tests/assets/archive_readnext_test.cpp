/*
 * Checks that ReadNextEntry walks an archive entry by entry, giving each name and its data, and
 * then reports archiveAtEnd on intact input but -1 when the stream is cut or damaged. Every case
 * is written to one temporary file and opened with OpenArchive. Plain entry sequences are also fed
 * through OpenArchiveFromMemory. Each reading pass ends with CloseArchive, so the next open starts
 * from a fresh state.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/archive.h"

namespace {

// Builds the uncompressed entry sequence with the writer itself, so the tests never spell out the
// byte layout.
std::vector<unsigned char> entryStream(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<unsigned char> stream;
  for (const auto& entry : entries) {
    std::string error;
    EXPECT_TRUE(appendArchiveEntry(stream, entry.first, reinterpret_cast<const unsigned char*>(entry.second.data()),
                                   entry.second.size(), &error));
  }
  return stream;
}

// writeArchiveFile writes the compressed form to path; it is read back byte by byte so that
// damaged copies can be made in memory.
std::vector<unsigned char> gzipped(const std::vector<unsigned char>& plain, const std::string& path) {
  std::string error;
  EXPECT_TRUE(writeArchiveFile(path, plain, &error)) << error;
  std::vector<unsigned char> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(file);
  return bytes;
}

void writeRaw(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

}  // namespace

TEST(ArchiveReadNext, ReadsEveryEntryAndTellsTheEndFromDamage) {
  const std::string path = std::string(::testing::TempDir()) + "readnext.dat";
  const std::string longData(3000, 'q');
  const auto plain = entryStream({{"eins.bmp", "abc"}, {"zwei.wav", longData}, {"eins.bmp", ""}});
  const auto packed = gzipped(plain, path);

  // The last entry is "eins.bmp" with empty data, so dropping 10 bytes cuts into its header and
  // leaves only two whole entries.
  std::vector<unsigned char> cutInsideEntry(plain.begin(), plain.end() - 10);
  std::vector<unsigned char> badNameLength = plain;
  // Flipping bits in the very first byte spoils the first name length, so not even one entry may
  // be read.
  badNameLength[0] ^= 0x55;
  std::vector<unsigned char> gzipCut(packed.begin(), packed.begin() + packed.size() / 2);
  std::vector<unsigned char> gzipBadChecksum = packed;
  // A gzip file ends with a 4-byte CRC-32 and then a 4-byte length, so size minus 6 falls inside
  // the checksum.
  gzipBadChecksum[gzipBadChecksum.size() - 6] ^= 0xff;

  struct Case {
    const char* what;
    std::vector<unsigned char> file;
    // Only an upper bound, because how many entries arrive before the damage is noticed depends on
    // where decompression stops.
    int entriesAtMost;  // read before the end or the damage shows
    int end;
    bool alsoFromMemory;  // the entry sequence itself, which memory holds as it is
  };
  const Case cases[] = {
      {"intact gzip", packed, 3, archiveAtEnd, false},
      {"intact plain stream", plain, 3, archiveAtEnd, true},
      {"stream cut inside the last entry", cutInsideEntry, 2, -1, true},
      {"damaged first name length", badNameLength, 0, -1, true},
      {"gzip file cut in half", gzipCut, 2, -1, false},
      {"gzip checksum damaged", gzipBadChecksum, 2, -1, false},
  };
  const std::string expectedNames[] = {"eins.bmp", "zwei.wav", "eins.bmp"};
  // A non-negative result is the data length of the entry just read, with its bytes in
  // archiveBuffer; any negative result ends the loop and is then compared with the case's end.
  auto readAll = [&](const Case& c) {
    int read = 0, result;
    std::string name;
    while ((result = ReadNextEntry(&name)) >= 0) {
      ASSERT_LT(read, 3);
      EXPECT_EQ(expectedNames[read], name);
      // Only the 3000-byte entry is compared, since its data spans far more than one small read.
      if (read == 1) {
        EXPECT_EQ(longData, std::string(reinterpret_cast<char*>(archiveBuffer), result));
      }
      read++;
    }
    EXPECT_LE(read, c.entriesAtMost);
    // Only intact input must deliver all three entries; damaged input just has to stay under its
    // bound and end with -1.
    if (c.end == archiveAtEnd) {
      EXPECT_EQ(3, read);
    }
    EXPECT_EQ(c.end, result);
    CloseArchive();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeRaw(path, c.file);
    // An empty folder plus a full path opens the file directly; 0 means success.
    ASSERT_EQ(0, OpenArchive("", path.c_str()));
    readAll(c);
    if (!c.alsoFromMemory) continue;
    SCOPED_TRACE("from memory");
    ASSERT_EQ(0, OpenArchiveFromMemory(c.file.data(), c.file.size()));
    readAll(c);
  }
  std::remove(path.c_str());
}
