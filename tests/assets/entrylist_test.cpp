/*
 * Pins the fixed list of entry names the scene reads, in reading order: its length, how many are
 * samples, chosen positions, and which names are read twice.
 */
#include <gtest/gtest.h>

#include <map>

#include "assets/entrylist.h"

TEST(EntryList, HoldsEveryEntryOnceInItsPlace) {
  const auto& order = archiveEntryOrder();
  ASSERT_EQ(325u, order.size());
  int samples = 0;
  // Counts names longer than four characters that end in ".wav".
  for (const auto& name : order) samples += name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
  EXPECT_EQ(71, samples);
  EXPECT_EQ("BGS1.wav", order.front());
  EXPECT_EQ("HNDKLTS2.wav", order.back());
  EXPECT_EQ("Loop2.wav", order[17]);
  EXPECT_EQ("plakat01.bmp", order[110]);
  EXPECT_EQ("wolke00.bmp", order[111]);
}

TEST(EntryList, ReadsTheSameNamesTwiceWhereTheSceneDoes) {
  std::map<std::string, int> seen;
  for (const auto& name : archiveEntryOrder()) seen[name]++;
  for (const char* twice : {"geruest.bmp", "mkschlauch01.bmp", "mkpfeife01.bmp", "bpuempelhit02.bmp",
                            "bklatschehit02.bmp", "hahn01.bmp"}) {
    EXPECT_EQ(2, seen[twice]) << twice;
  }
  // 325 reads minus the six names read twice leaves 319 distinct names.
  EXPECT_EQ(319u, seen.size());
}
