/*
 * Checks Collection, a growable array of untyped pointers that can keep itself sorted with a
 * compare function: growth in fixed steps, index-checked insertion, lookup and removal, holes left
 * by ClearAt and closed by Compact, the draw order given by CompareDrawOrder, and which operations
 * go through the virtual methods. Entries are addresses from the item array, so the checks compare
 * identity rather than value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sprite/bob.h"
#include "sprite/collection.h"
#include "support/fakeplatform.h"

namespace {

// Twelve distinct addresses to store; their values are never read.
int item[12];

void fill(Collection& list, int n) {
  // ASSERT in a helper returns only from fill, not from the calling test.
  for (int i = 0; i < n; i++) ASSERT_EQ(0, list.Add(&item[i]));
}

std::vector<void*> entries(Collection& list) {
  std::vector<void*> result;
  for (int i = 0; i < list.Count(); i++) result.push_back(list.Get(i));
  return result;
}

// Counts virtual calls, to show which operations go through the table.
struct RecordingCollection : Collection {
  using Collection::Collection;
  // Each override bumps its counter and then forwards to the base.
  int insertCalls = 0, compactCalls = 0, clearCalls = 0;
  int InsertAt(void* entry, int index) override {
    insertCalls++;
    return Collection::InsertAt(entry, index);
  }
  int ClearAt(int index) override {
    clearCalls++;
    return Collection::ClearAt(index);
  }
  void Compact() override {
    compactCalls++;
    Collection::Compact();
  }
};

}  // namespace

TEST(Collection, FirstInsertionAllocatesOneStepAndGrowthKeepsOrder) {
  FakePlatformScope platform;
  Collection list(CompareDrawOrder, 10);
  EXPECT_EQ(nullptr, list.items);
  EXPECT_EQ(0, list.capacity);
  BOB actor;
  ASSERT_EQ(0, list.Add(&actor));
  EXPECT_EQ(&actor, list.Get(0));
  // The capacity step given to the constructor is allocated on the first Add, not at construction.
  EXPECT_EQ(10, list.capacity);

  Collection plain(10);
  fill(plain, 10);
  EXPECT_EQ(10, plain.capacity);
  ASSERT_EQ(0, plain.Add(&item[10]));
  // The eleventh entry grows the capacity by one more step of 10.
  EXPECT_EQ(20, plain.capacity);
  EXPECT_EQ(11, plain.Count());
  for (int i = 0; i < 11; i++) EXPECT_EQ(&item[i], plain.Get(i)) << i;
}

TEST(Collection, InsertAtAcceptsZeroToCount) {
  struct Case {
    int index;
    int result;
    std::vector<int> order;  // indexes into item after the call
  };
  // Any index from 0 to Count() inserts there; 4 and -1 are refused with -1 and leave the list
  // untouched.
  const Case cases[] = {
      {0, 0, {9, 0, 1, 2}}, {1, 0, {0, 9, 1, 2}}, {3, 0, {0, 1, 2, 9}},
      {4, -1, {0, 1, 2}},   {-1, -1, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    Collection list(10);
    fill(list, 3);
    EXPECT_EQ(c.result, list.InsertAt(&item[9], c.index)) << c.index;
    std::vector<void*> expected;
    for (int i : c.order) expected.push_back(&item[i]);
    EXPECT_EQ(expected, entries(list)) << c.index;
  }
}

TEST(Collection, GetOutsideTheEntriesIsNull) {
  Collection list(10);
  fill(list, 2);
  for (int index : {-1, 2, 100}) EXPECT_EQ(nullptr, list.Get(index)) << index;
}

TEST(Collection, DrawOrderByLayerThenBehindBeforeInFrontNewestFirst) {
  FakePlatformScope platform;
  BOB a, b, c, d;
  a.layer = 3, a.inFront = 0;
  b.layer = 3, b.inFront = 1;
  c.layer = 3, c.inFront = 1;
  d.layer = 3, d.inFront = 0;
  Collection list(CompareDrawOrder, 10);
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  // Add inserts before the first entry the new one does not sort after. CompareDrawOrder(c, a) is
  // 1, so c passes a; CompareDrawOrder(c, b) is 0, so c lands before b, which puts the newest of
  // equal entries first. d then compares 0 with a and goes to the front.
  EXPECT_EQ((std::vector<void*>{&a, &c, &b}), entries(list));
  list.Add(&d);
  EXPECT_EQ((std::vector<void*>{&d, &a, &c, &b}), entries(list));

  BOB layer1, layer2, layer3;
  layer1.layer = 1, layer2.layer = 2, layer3.layer = 3;
  Collection byLayer(CompareDrawOrder, 10);
  byLayer.Add(&layer3);
  byLayer.Add(&layer1);
  byLayer.Add(&layer2);
  EXPECT_EQ((std::vector<void*>{&layer1, &layer2, &layer3}), entries(byLayer));
}

TEST(Collection, CompareDrawOrderIsNeverNegative) {
  FakePlatformScope platform;
  struct Case {
    int layerA, inFrontA, layerB, inFrontB, result;
  };
  // The result is 1 when a's layer is higher, or when the layers match and a is in front while b
  // is behind; inFront 7 counts as in front. Every other case, including a lower layer, gives 0.
  const Case cases[] = {
      {4, 0, 3, 1, 1},  {3, 1, 4, 0, 0},   {-1, 0, -2, 0, 1}, {-2, 0, -1, 0, 0},
      {3, 1, 3, 0, 1},  {3, 0, 3, 1, 0},   {3, 1, 3, 1, 0},   {3, 0, 3, 0, 0},
      {3, 7, 3, 0, 1},
  };
  for (const Case& c : cases) {
    BOB a, b;
    a.layer = c.layerA, a.inFront = c.inFrontA;
    b.layer = c.layerB, b.inFront = c.inFrontB;
    EXPECT_EQ(c.result, CompareDrawOrder(&a, &b))
        << c.layerA << "/" << c.inFrontA << " vs " << c.layerB << "/" << c.inFrontB;
  }
}

// The scan stops at the first entry the new one does not sort after, even if later ones differ.
TEST(Collection, SortedScanStopsAtFirstNotGreater) {
  Collection list([](const void* a, const void* b) {
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
  }, 10);
  int five = 5, one = 1, nine = 9, three = 3;
  list.InsertAt(&five, 0);
  list.InsertAt(&one, 1);
  list.InsertAt(&nine, 2);
  list.Add(&three);  // 3 - 5 < 0 stops at once
  EXPECT_EQ((std::vector<void*>{&three, &five, &one, &nine}), entries(list));
}

TEST(Collection, RemoveTakesEveryOccurrence) {
  Collection list(10);
  list.Add(&item[0]);
  list.Add(&item[1]);
  list.Add(&item[0]);
  list.Add(&item[2]);
  // Both copies of item[0] go, and one result of 0 covers them all.
  EXPECT_EQ(0, list.Remove(&item[0]));
  EXPECT_EQ((std::vector<void*>{&item[1], &item[2]}), entries(list));
  EXPECT_EQ(-1, list.Remove(&item[7]));
  EXPECT_EQ(2, list.Count());
}

TEST(Collection, RemoveOfAbsentItemStillCompactsHoles) {
  Collection list(10);
  fill(list, 3);
  list.ClearAt(1);
  // Compaction runs even when nothing matched, so the hole at 1 is gone.
  EXPECT_EQ(-1, list.Remove(&item[7]));
  EXPECT_EQ((std::vector<void*>{&item[0], &item[2]}), entries(list));
}

TEST(Collection, ClearAtLeavesAHoleUntilCompact) {
  Collection list(10);
  fill(list, 5);
  ASSERT_EQ(0, list.ClearAt(2));
  EXPECT_EQ(5, list.Count());
  EXPECT_EQ(nullptr, list.Get(2));
  list.Compact();
  EXPECT_EQ((std::vector<void*>{&item[0], &item[1], &item[3], &item[4]}), entries(list));
  for (int index : {-1, 4}) {
    // After compaction only 0 to 3 are valid, so 4 is out of range like -1.
    EXPECT_EQ(-1, list.ClearAt(index)) << index;
    EXPECT_EQ(-1, list.RemoveAt(index)) << index;
  }
  EXPECT_EQ(4, list.Count());
}

TEST(Collection, CompactRemovesNeighbouringHolesInOnePass) {
  Collection list(10);
  fill(list, 6);
  list.ClearAt(1);
  list.ClearAt(2);
  list.ClearAt(5);
  list.Compact();
  EXPECT_EQ((std::vector<void*>{&item[0], &item[3], &item[4]}), entries(list));
}

TEST(Collection, RemoveAtShiftsLaterEntriesDown) {
  Collection list(10);
  fill(list, 4);
  ASSERT_EQ(0, list.RemoveAt(1));
  EXPECT_EQ((std::vector<void*>{&item[0], &item[2], &item[3]}), entries(list));
}

TEST(Collection, RemoveAllKeepsTheStorage) {
  Collection list(10);
  fill(list, 12);
  void** storage = list.items;
  list.RemoveAll();
  EXPECT_EQ(0, list.Count());
  // Capacity after 12 entries is 20 and stays so; the refill reuses the same array.
  EXPECT_EQ(20, list.capacity);
  fill(list, 12);
  EXPECT_EQ(storage, list.items);
  EXPECT_EQ(20, list.capacity);
}

TEST(Collection, InternalCallsGoThroughTheVirtualTable) {
  RecordingCollection list(10);
  list.Add(&item[0]);
  list.Add(&item[1]);
  EXPECT_EQ(2, list.insertCalls);
  list.Remove(&item[0]);
  list.RemoveAt(0);
  list.RemoveAll();
  // Add reaches InsertAt, and Remove, RemoveAt and RemoveAll each call Compact once.
  EXPECT_EQ(3, list.compactCalls);
  EXPECT_EQ(0, list.clearCalls);  // only the walking loop of the frame drawing clears
}

// Collections never own their items: this runs clean under AddressSanitizer only if the
// items outlive the list untouched.
TEST(Collection, DestroyingLeavesItemsAlive) {
  std::string* text = new std::string("Feierabend");
  {
    Collection list(10);
    list.Add(text);
  }
  EXPECT_EQ("Feierabend", *text);
  delete text;
}
