#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "artgen/interface/desktop_icons.h"
#include "support/scratchfolder.h"

namespace {

struct Pixel {
  int red, green, blue, alpha;
};

// The pixel at a fraction of the icon's side, with the premultiplied colour undone.
Pixel pixelAt(cairo_surface_t* icon, double across, double down) {
  cairo_surface_flush(icon);
  int size = cairo_image_surface_get_width(icon);
  int x = static_cast<int>(across * size), y = static_cast<int>(down * size);
  const unsigned char* row = cairo_image_surface_get_data(icon) + y * cairo_image_surface_get_stride(icon);
  uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  int alpha = argb >> 24;
  auto channel = [alpha](uint32_t value) { return alpha ? static_cast<int>(value & 0xff) * 255 / alpha : 0; };
  return {channel(argb >> 16), channel(argb >> 8), channel(argb), alpha};
}

bool hatYellow(const Pixel& p) { return p.alpha == 255 && p.red > 180 && p.green > 140 && p.blue < 100; }
bool rubberRed(const Pixel& p) { return p.alpha == 255 && p.red > 150 && p.green < 80 && p.blue < 80; }
bool nightBlue(const Pixel& p) { return p.alpha == 255 && p.blue > p.red + 40 && p.blue > p.green + 20; }

}  // namespace

// Every size lands where the hicolor theme looks for it and shows the window icon's motif: the
// yellow hat above the red cup on an opaque night-blue tile with rounded, see-through corners.
TEST(DesktopIcons, EverySizeShowsTheHatOnThePlunger) {
  ScratchFolder scratch;
  std::string error;
  ASSERT_TRUE(writeDesktopIcons(scratch.path(), "game.id", &error)) << error;
  for (int size : desktopIconSizes()) {
    std::string side = std::to_string(size);
    std::string path = scratch.path() + "/hicolor/" + side + "x" + side + "/apps/game.id.png";
    SCOPED_TRACE(path);
    cairo_surface_t* icon = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(icon));
    EXPECT_EQ(size, cairo_image_surface_get_width(icon));
    EXPECT_EQ(size, cairo_image_surface_get_height(icon));
    EXPECT_EQ(0, pixelAt(icon, 0, 0).alpha);
    EXPECT_TRUE(hatYellow(pixelAt(icon, 40 / 64.0, 20 / 64.0)));
    EXPECT_TRUE(rubberRed(pixelAt(icon, 38 / 64.0, 50 / 64.0)));
    EXPECT_TRUE(nightBlue(pixelAt(icon, 6 / 64.0, 40 / 64.0)));
    cairo_surface_destroy(icon);
  }
}

// The sizes menus and software centres ask for at least.
TEST(DesktopIcons, TheUsualThemeSizesAreAllDrawn) {
  const std::vector<int>& sizes = desktopIconSizes();
  for (int wanted : {32, 48, 64, 128, 256})
    EXPECT_NE(sizes.end(), std::find(sizes.begin(), sizes.end(), wanted)) << wanted;
}

TEST(DesktopIcons, AFolderThatCannotBeMadeIsReported) {
  ScratchFolder scratch;
  writeWholeFile("in-the-way", {'x'});
  std::string error;
  EXPECT_FALSE(writeDesktopIcons(scratch.path() + "/in-the-way", "game.id", &error));
  EXPECT_NE(std::string::npos, error.find("in-the-way")) << error;
}

// The page's icons for a phone's home screen: the plain ones are the desktop icon at their sizes;
// the maskable one is opaque to its corners (a launcher cuts its own shape out of it) and has
// nothing but the tile outside the circle of 40 % of its side that every such shape keeps.
TEST(WebIcons, EachIsWrittenAtItsSizeAndTheMaskableOneKeepsItsMotifInsideTheSafeCircle) {
  ScratchFolder scratch;
  std::string error;
  ASSERT_TRUE(writeWebIcons(scratch.path() + "/icons", &error)) << error;
  const double safeRadius = 0.4;
  int maskable = 0;
  for (const WebIcon& expected : webIcons()) {
    std::string path = scratch.path() + "/icons/" + expected.file;
    SCOPED_TRACE(path);
    cairo_surface_t* icon = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(icon));
    EXPECT_EQ(expected.size, cairo_image_surface_get_width(icon));
    EXPECT_EQ(expected.size, cairo_image_surface_get_height(icon));
    // The motif's points as on the desktop icon's 64-unit grid; the maskable one draws it smaller
    // around the middle.
    double shrink = expected.maskable ? 0.7 : 1;
    auto onGrid = [shrink](double units) { return 0.5 + (units / 64 - 0.5) * shrink; };
    EXPECT_TRUE(hatYellow(pixelAt(icon, onGrid(40), onGrid(20))));
    EXPECT_TRUE(rubberRed(pixelAt(icon, onGrid(38), onGrid(50))));
    if (!expected.maskable) {
      EXPECT_EQ(0, pixelAt(icon, 0, 0).alpha);
    } else {
      maskable++;
      int outsideNotTile = 0;
      const int steps = 64;
      for (int i = 0; i < steps; i++) {
        for (int j = 0; j < steps; j++) {
          double across = (i + 0.5) / steps, down = (j + 0.5) / steps;
          if (std::hypot(across - 0.5, down - 0.5) <= safeRadius) continue;
          if (!nightBlue(pixelAt(icon, across, down))) outsideNotTile++;
        }
      }
      EXPECT_EQ(0, outsideNotTile);
    }
    cairo_surface_destroy(icon);
  }
  EXPECT_EQ(1, maskable);
}
