#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "artgen/rooms.h"
#include "assets/entrylist.h"

namespace {

struct Series {
  std::string name;
  int first, last;
};

// Everything the scene reads for the official and the two policemen.
const std::vector<Series> walkerSeries = {
    {"gsg9alauf", 1, 10},   {"gsg9aminilauf", 1, 10},   {"gsg9aleiter", 2, 7},
    {"gsg9atreffer", 1, 10}, {"gsg9blauf", 1, 10},       {"gsg9bminilauf", 1, 10},
    {"gsg9bleiter", 2, 7},   {"gsg9btreffer", 1, 8},     {"beamterlauf", 1, 10},
    {"bklatschehit", 1, 6},  {"beamterminilauf", 1, 10}, {"bleitera", 2, 7},
    {"bpuempelhit", 2, 6},   {"bpfhit", 2, 11},
};

std::string frameName(const std::string& series, int frame) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%02d.bmp", series.c_str(), frame);
  return name;
}

const ArtBook& walkerBook() {
  static const ArtBook book = [] {
    ArtBook b;
    registerWalkerArt(b);
    return b;
  }();
  return book;
}

struct Extent {
  int top = -1, bottom = -1;
};

// First and last rows holding any figure pixel (palette entry 0 is the see-through key).
Extent opaqueRows(const IndexedImage& image) {
  Extent e;
  for (int y = 0; y < image.height; y++)
    for (int x = 0; x < image.width; x++)
      if (image.pixels[size_t(y) * image.width + x] != 0) {
        if (e.top < 0) e.top = y;
        e.bottom = y;
        break;
      }
  return e;
}

bool rowsHoldFigure(const IndexedImage& image, int fromRow, int toRow) {
  for (int y = fromRow; y <= toRow; y++) {
    int inRow = 0;
    for (int x = 0; x < image.width; x++) inRow += image.pixels[size_t(y) * image.width + x] != 0;
    if (inRow < 3) return false;
  }
  return true;
}

}  // namespace

TEST(WalkerArt, DrawsExactlyTheWalkerFramesTheSceneReads) {
  std::set<std::string> expected;
  for (const Series& s : walkerSeries)
    for (int f = s.first; f <= s.last; f++) expected.insert(frameName(s.name, f));
  std::set<std::string> read;
  for (const std::string& entry : archiveEntryOrder())
    if (expected.count(entry)) read.insert(entry);
  EXPECT_EQ(expected, read);
  std::vector<std::string> drawn = walkerBook().entries();
  EXPECT_EQ(expected, std::set<std::string>(drawn.begin(), drawn.end()));
}

// Mirrored twins flip each frame about its own middle, so a series whose frames differ in size
// would jump sideways when it turns round; side views of one person share one width as well.
TEST(WalkerArt, FramesOfASeriesShareOneSizeAndSideViewsOneWidth) {
  const std::vector<std::vector<std::string>> sideViews = {
      {"gsg9alauf", "gsg9atreffer"},
      {"gsg9blauf", "gsg9btreffer"},
      {"beamterlauf", "bklatschehit", "bpuempelhit", "bpfhit"},
  };
  std::vector<int> widthOf(walkerSeries.size());
  for (size_t i = 0; i < walkerSeries.size(); i++) {
    const Series& s = walkerSeries[i];
    SCOPED_TRACE(s.name);
    IndexedImage first = walkerBook().makeIndexed(frameName(s.name, s.first));
    widthOf[i] = first.width;
    for (int f = s.first + 1; f <= s.last; f++) {
      IndexedImage frame = walkerBook().makeIndexed(frameName(s.name, f));
      EXPECT_EQ(first.width, frame.width) << f;
      EXPECT_EQ(first.height, frame.height) << f;
    }
  }
  auto width = [&](const std::string& name) {
    for (size_t i = 0; i < walkerSeries.size(); i++)
      if (walkerSeries[i].name == name) return widthOf[i];
    return -1;
  };
  for (const auto& person : sideViews)
    for (const std::string& series : person) EXPECT_EQ(width(person[0]), width(series)) << series;
}

// The plunger counts on the official's upper 72 rows (belt to crotch from row 50) and on the
// policemen's heads (upper 20 and 28 rows), so each figure must reach up into those rows and
// stand with its feet on the same row in every walk frame.
TEST(WalkerArt, WalkersFillTheirHitZonesAndKeepTheirFeetOnTheWalkway) {
  struct Case {
    std::string series;
    int headTopAtMost;
    int feetRow;
  };
  const Case cases[] = {{"beamterlauf", 6, 83}, {"gsg9alauf", 6, 82}, {"gsg9blauf", 3, 82}};
  for (const Case& c : cases) {
    for (int f = 1; f <= 10; f++) {
      SCOPED_TRACE(frameName(c.series, f));
      IndexedImage frame = walkerBook().makeIndexed(frameName(c.series, f));
      Extent rows = opaqueRows(frame);
      EXPECT_LE(rows.top, c.headTopAtMost);
      EXPECT_NEAR(c.feetRow, rows.bottom, 1);
      EXPECT_TRUE(rowsHoldFigure(frame, rows.top + 1, rows.bottom - 3));
      if (c.series == "beamterlauf") {
        EXPECT_TRUE(rowsHoldFigure(frame, 50, 72));
      }
    }
  }
}

// The climb is shown standing still at the ladder, so the frames themselves lift the feet
// from the street (row 187) to the walkway's edge (row 45).
TEST(WalkerArt, ClimbingFramesRiseFromTheStreetToTheWalkway) {
  for (const char* series : {"gsg9aleiter", "gsg9bleiter", "bleitera"}) {
    SCOPED_TRACE(series);
    int previousBottom = 1000;
    for (int f = 2; f <= 7; f++) {
      Extent rows = opaqueRows(walkerBook().makeIndexed(frameName(series, f)));
      EXPECT_GE(rows.top, 0);
      EXPECT_LT(rows.bottom, previousBottom) << f;
      previousBottom = rows.bottom;
      if (f == 2) {
        EXPECT_NEAR(188, rows.bottom, 2);
      }
      if (f == 7) {
        EXPECT_NEAR(49, rows.bottom, 4);
      }
    }
  }
}

TEST(WalkerArt, SmallFiguresFitBetweenTheFloorsOfTheBuilding) {
  for (const char* series : {"gsg9aminilauf", "gsg9bminilauf", "beamterminilauf"}) {
    for (int f = 1; f <= 10; f++) {
      IndexedImage frame = walkerBook().makeIndexed(frameName(series, f));
      SCOPED_TRACE(frameName(series, f));
      EXPECT_LE(frame.height, 18);
      EXPECT_LE(frame.width, 16);
      EXPECT_GE(opaqueRows(frame).bottom - opaqueRows(frame).top, 12);
    }
  }
}

TEST(WalkerArt, MakersAreRepeatable) {
  for (const char* entry : {"bpfhit09.bmp", "gsg9bleiter04.bmp", "gsg9aminilauf03.bmp"})
    EXPECT_EQ(walkerBook().make(entry), walkerBook().make(entry)) << entry;
}
