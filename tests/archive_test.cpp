/*
 * Tests the archive writer and reader by round trip. Entries written with appendArchiveEntry and
 * writeArchiveFile are read back through OpenArchive and FindNextEntry, which returns the data
 * length and leaves the bytes in archiveBuffer. The reader walks entries in the order they were
 * written, so each lookup must name the next entry exactly; after a miss the stream no longer
 * lines up. The tests also check that applying Unscramble twice restores the bytes, and that the
 * writer enforces its limits on data size and name length.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "assets/archive.h"

namespace {

std::string temporaryPath(const char* name) { return std::string(::testing::TempDir()) + name; }

// ASSERT_TRUE returns from this helper only, so a failed append skips writing the file while the
// test records the failure.
void writeEntries(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<unsigned char> stream;
  for (const auto& entry : entries) {
    std::string error;
    ASSERT_TRUE(appendArchiveEntry(stream, entry.first,
                                   reinterpret_cast<const unsigned char*>(entry.second.data()),
                                   entry.second.size(), &error))
        << error;
  }
  std::string error;
  ASSERT_TRUE(writeArchiveFile(path, stream, &error)) << error;
}

}  // namespace

TEST(Archive, ScrambleIsItsOwnInverse) {
  unsigned char bytes[256];
  // Since 7 is odd, i*7+3 taken mod 256 gives every byte value exactly once.
  for (int i = 0; i < 256; i++) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  unsigned char original[256];
  std::copy(bytes, bytes + 256, original);
  Unscramble(bytes, 256);
  EXPECT_NE(0, std::memcmp(bytes, original, 256));
  Unscramble(bytes, 256);
  EXPECT_EQ(0, std::memcmp(bytes, original, 256));
}

TEST(Archive, WrittenEntriesReadBackInOrder) {
  std::string path = temporaryPath("order.dat");
  std::string shortData = "tiny";
  std::string longData(5000, 'x');
  // The long entry holds changing bytes, so any shifted or repeated chunk fails the comparison.
  for (size_t i = 0; i < longData.size(); i++) longData[i] = static_cast<char>(i * 13);
  writeEntries(path, {{"first.bmp", shortData}, {"second.wav", longData}});

  ASSERT_EQ(0, OpenArchive("", path.c_str()));
  ASSERT_EQ(static_cast<int>(shortData.size()), FindNextEntry("first.bmp"));
  EXPECT_EQ(shortData, std::string(reinterpret_cast<char*>(archiveBuffer), shortData.size()));
  ASSERT_EQ(static_cast<int>(longData.size()), FindNextEntry("second.wav"));
  EXPECT_EQ(longData, std::string(reinterpret_cast<char*>(archiveBuffer), longData.size()));
  EXPECT_EQ(-1, FindNextEntry("third.bmp"));  // the stream has ended
  CloseArchive();
  std::remove(path.c_str());
}

TEST(Archive, NameMismatchIsCaseSensitiveAndLosesThePlace) {
  std::string path = temporaryPath("case.dat");
  writeEntries(path, {{"Loop2.wav", "a"}, {"next.bmp", "b"}});
  ASSERT_EQ(0, OpenArchive("", path.c_str()));
  EXPECT_EQ(-1, FindNextEntry("LOOP2.wav"));
  // The stream now stands at the first entry's data length: nothing lines up any more.
  EXPECT_EQ(-1, FindNextEntry("next.bmp"));
  CloseArchive();
  std::remove(path.c_str());
}

TEST(Archive, MissingFileFailsOneStep) {
  // A missing file makes OpenArchive return 1, and the next lookup then fails with -1.
  EXPECT_EQ(1, OpenArchive("./", "no-such-archive.dat"));
  EXPECT_EQ(-1, FindNextEntry("anything.bmp"));
  CloseArchive();
}

TEST(Archive, WriterRefusesEntriesOverTheLimits) {
  std::vector<unsigned char> stream;
  std::string error;
  std::vector<unsigned char> big(archiveDataLimit + 1);
  EXPECT_FALSE(appendArchiveEntry(stream, "big.bmp", big.data(), big.size(), &error));
  EXPECT_NE(std::string::npos, error.find("big.bmp"));
  // A 300-character name is refused while a 299-character name with exactly archiveDataLimit bytes
  // is accepted, and the refused entries leave the stream empty.
  EXPECT_FALSE(appendArchiveEntry(stream, std::string(300, 'n'), big.data(), 1, &error));
  EXPECT_TRUE(stream.empty());
  EXPECT_TRUE(appendArchiveEntry(stream, std::string(299, 'n'), big.data(), archiveDataLimit, &error));
}
