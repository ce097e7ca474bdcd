#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/cursors.h"
#include "platform/window.h"

namespace {

bool bit(const std::vector<Uint8>& plane, int rowBytes, int x, int y) {
  return (plane[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
}

// An 8x8 plane with no two rows alike and no row symmetric.
std::vector<Uint8> samplePlane() { return {0x80, 0x41, 0x22, 0x14, 0x0F, 0xF0, 0x3C, 0x01}; }

}  // namespace

TEST(CursorPlane, EveryBitBecomesABlock) {
  std::vector<Uint8> plane = samplePlane();
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    std::vector<Uint8> wide = widenPlane(plane.data(), 8, scale);
    ASSERT_EQ(static_cast<size_t>(8 * scale * 8 * scale / 8), wide.size());
    for (int y = 0; y < 8 * scale; y++) {
      for (int x = 0; x < 8 * scale; x++) {
        ASSERT_EQ(bit(plane, 1, x / scale, y / scale), bit(wide, scale, x, y)) << x << "," << y;
      }
    }
  }
}

// Made anew for a bigger output, the cursors replace the old ones, and the one shown is still shown.
TEST(Cursors, ScaledCursorsReplaceTheShownOne) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
  }
  ASSERT_NE(nullptr, SDL_SetVideoMode(640, 480, 16, 0));
  std::vector<Uint8> data(32 * 32 / 8, 0), swatter(32 * 32 / 8, 0xF0), crosshair(32 * 32 / 8, 0x0F);
  scaleCursors(1);
  makeCursors({data.data(), swatter.data(), crosshair.data(), 32, 15});
  ASSERT_NE(nullptr, cursorCrosshair);
  SDL_SetCursor(cursorCrosshair);
  SDL_Cursor* smallCrosshair = cursorCrosshair;

  scaleCursors(2);
  EXPECT_NE(smallCrosshair, cursorCrosshair);
  EXPECT_EQ(cursorCrosshair, SDL_GetCursor());
  EXPECT_EQ(64, cursorCrosshair->area.w);
  EXPECT_EQ(64, cursorSwatter->area.h);
  EXPECT_EQ(30, cursorCrosshair->hot_x);

  SDL_Cursor* bigCrosshair = cursorCrosshair;
  scaleCursors(2);  // the same scale: nothing made anew
  EXPECT_EQ(bigCrosshair, cursorCrosshair);
  scaleCursors(1);
  EXPECT_EQ(32, SDL_GetCursor()->area.w);
}
