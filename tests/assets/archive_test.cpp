/*
 * Tests the archive reader and writer. Unscramble must undo itself when applied twice.
 * FindNextEntry must hand back named entries in order, whether they come from a gzip file or from
 * memory, using a fixture parameterised on the source. After a close or a failed open, nothing may
 * be found. The writer must refuse entries over its name and data limits. Entry streams are always
 * produced by appendArchiveEntry, so reader and writer are tested against each other.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "assets/archive.h"

namespace {

// Pairs of entry name and entry contents, in the order they are written.
typedef std::vector<std::pair<std::string, std::string>> Entries;

std::vector<unsigned char> entryStream(const Entries& entries) {
  std::vector<unsigned char> stream;
  for (const auto& entry : entries) {
    std::string error;
    EXPECT_TRUE(appendArchiveEntry(stream, entry.first,
                                   reinterpret_cast<const unsigned char*>(entry.second.data()),
                                   entry.second.size(), &error))
        << error;
  }
  return stream;
}

enum class Source { gzipFile, memory };

// The same entries, read from a gzip file or from memory: the reader must not tell them apart.
class ArchiveSource : public ::testing::TestWithParam<Source> {
 protected:
  // The stream is a fixture member, so its buffer lives until TearDown for either source. The file
  // path is only used for the gzip run.
  void open(const Entries& entries) {
    stream = entryStream(entries);
    if (GetParam() == Source::memory) {
      ASSERT_EQ(0, OpenArchiveFromMemory(stream.data(), stream.size()));
      return;
    }
    std::string error;
    ASSERT_TRUE(writeArchiveFile(path, stream, &error)) << error;
    ASSERT_EQ(0, OpenArchive("", path.c_str()));
  }
  // Runs for both sources; on the memory run no file was written, and std::remove simply fails.
  void TearDown() override {
    CloseArchive();
    std::remove(path.c_str());
  }

  std::string path = std::string(::testing::TempDir()) + "source.dat";
  std::vector<unsigned char> stream;
};

}  // namespace

TEST(Archive, ScrambleIsItsOwnInverse) {
  unsigned char bytes[256];
  // Because 7 is odd, i*7+3 modulo 256 hits each byte value exactly once: 0 gives 3, 36 gives 255
  // and 37 wraps to 6.
  for (int i = 0; i < 256; i++) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  unsigned char original[256];
  std::copy(bytes, bytes + 256, original);
  Unscramble(bytes, 256);
  // One pass must change the bytes; otherwise the second check would pass even for a routine that
  // does nothing.
  EXPECT_NE(0, std::memcmp(bytes, original, 256));
  Unscramble(bytes, 256);
  EXPECT_EQ(0, std::memcmp(bytes, original, 256));
}

TEST_P(ArchiveSource, WrittenEntriesReadBackInOrder) {
  std::string shortData = "tiny";
  std::string longData(5000, 'x');
  // Fills varied bytes, including a zero at i=0, so the long entry is not one repeated value.
  for (size_t i = 0; i < longData.size(); i++) longData[i] = static_cast<char>(i * 13);
  open({{"first.bmp", shortData}, {"second.wav", longData}});

  // FindNextEntry returns the data length and leaves the contents in archiveBuffer.
  ASSERT_EQ(static_cast<int>(shortData.size()), FindNextEntry("first.bmp"));
  EXPECT_EQ(shortData, std::string(reinterpret_cast<char*>(archiveBuffer), shortData.size()));
  ASSERT_EQ(static_cast<int>(longData.size()), FindNextEntry("second.wav"));
  EXPECT_EQ(longData, std::string(reinterpret_cast<char*>(archiveBuffer), longData.size()));
  EXPECT_EQ(-1, FindNextEntry("third.bmp"));  // the stream has ended
}

TEST_P(ArchiveSource, NameMismatchIsCaseSensitiveAndLosesThePlace) {
  open({{"Loop2.wav", "a"}, {"next.bmp", "b"}});
  // The names differ only in case, which is enough to fail.
  EXPECT_EQ(-1, FindNextEntry("LOOP2.wav"));
  // The stream now stands at the first entry's data length: nothing lines up any more.
  EXPECT_EQ(-1, FindNextEntry("next.bmp"));
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, ArchiveSource, ::testing::Values(Source::gzipFile, Source::memory));

// Closing discards the opened stream, so even the name at the front is no longer found.
TEST(Archive, AClosedArchiveFindsNothing) {
  std::vector<unsigned char> stream = entryStream({{"a.bmp", "x"}});
  ASSERT_EQ(0, OpenArchiveFromMemory(stream.data(), stream.size()));
  CloseArchive();
  EXPECT_EQ(-1, FindNextEntry("a.bmp"));
}

// A missing file makes OpenArchive return 1. Later calls still behave: the search fails and
// closing is allowed.
TEST(Archive, MissingFileFailsOneStep) {
  EXPECT_EQ(1, OpenArchive("./", "no-such-archive.dat"));
  EXPECT_EQ(-1, FindNextEntry("anything.bmp"));
  CloseArchive();
}

// Data over archiveDataLimit is refused and the name appears in the error. A 300-character name is
// refused even with 1 byte of data. Neither refusal leaves bytes behind. A 299-character name with
// data exactly at the limit is accepted.
TEST(Archive, WriterRefusesEntriesOverTheLimits) {
  std::vector<unsigned char> stream;
  std::string error;
  std::vector<unsigned char> big(archiveDataLimit + 1);
  EXPECT_FALSE(appendArchiveEntry(stream, "big.bmp", big.data(), big.size(), &error));
  EXPECT_NE(std::string::npos, error.find("big.bmp"));
  EXPECT_FALSE(appendArchiveEntry(stream, std::string(300, 'n'), big.data(), 1, &error));
  EXPECT_TRUE(stream.empty());
  EXPECT_TRUE(appendArchiveEntry(stream, std::string(299, 'n'), big.data(), archiveDataLimit, &error));
}
