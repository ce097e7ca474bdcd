#include "artgen/interface/desktop_icons.h"

#include <filesystem>
#include <system_error>

#include "artgen/draw/cast_draw.h"
#include "artgen/draw/lighting.h"

using namespace castdraw;

namespace {

// The icon is drawn on a grid of this many units a side and scaled to the requested size.
const double grid = 64;

// The window icon's night-blue tile, a little lighter at the top where the light falls.
const Colour tileTop = {0.20, 0.27, 0.55};
const Colour tileBottom = {0.09, 0.12, 0.31};
const Colour rubberRed = {0.84, 0.14, 0.12};
const Colour rubberDark = {0.55, 0.08, 0.07};

void tile(cairo_t* cr) {
  roundedRectPath(cr, 2, 2, grid - 4, grid - 4, 11);
  cairo_pattern_t* night = cairo_pattern_create_linear(0, 2, 0, grid - 2);
  addColourStop(night, 0, tileTop);
  addColourStop(night, 1, tileBottom);
  cairo_set_source(cr, night);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(night);
  strokeOutline(cr, 2);
}

// The plunger stands upright below the hat: wooden handle, red rubber cup with a rolled rim.
void plunger(cairo_t* cr) {
  const double cx = 32;
  limb(cr, cx, 30, cx, 47, 5, style::wood);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 17, 57);
  cairo_curve_to(cr, cx - 17, 49, cx - 10, 44.5, cx, 44.5);
  cairo_curve_to(cr, cx + 10, 44.5, cx + 17, 49, cx + 17, 57);
  cairo_close_path(cr);
  paintLit(cr, rubberRed, light::figure, 2);
  ellipsePath(cr, cx, 57.5, 19, 3.6);
  paintLit(cr, rubberDark, light::figure, 2);
  cairo_move_to(cr, cx - 11, 53);  // gloss on the rubber
  cairo_curve_to(cr, cx - 11, 50, cx - 8, 48, cx - 4, 47.5);
  setColour(cr, {1.0, 0.75, 0.70});
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The site's yellow hard hat: a wide brim, the dome with its ridge and a gleam on the left.
void hardHat(cairo_t* cr) {
  const double cx = 32, brim = 29;
  ellipsePath(cr, cx, brim, 27, 4.5);
  paintLit(cr, scaled(style::helmetYellow, 0.9), light::figure, 2);
  cairo_move_to(cr, cx - 21, brim);
  cairo_curve_to(cr, cx - 21, brim - 30, cx + 21, brim - 30, cx + 21, brim);
  cairo_close_path(cr);
  paintLit(cr, style::helmetYellow, light::figure, 2);
  limb(cr, cx + 1, brim - 21, cx + 1, brim - 2, 4, style::heroOveralls);
  ellipsePath(cr, cx - 10, brim - 13, 3.5, 6);
  setColour(cr, style::white, 0.5);
  cairo_fill(cr);
}

// The maskable icon's motif at this part of its tile's size: its outermost points (the brim's
// ends, the cup's rim) then lie inside the safe circle.
const double maskableMotifScale = 0.7;

// The tile's night without its rounded corners or outline, over the whole square.
void fullTile(cairo_t* cr) {
  cairo_pattern_t* night = cairo_pattern_create_linear(0, 0, 0, grid);
  addColourStop(night, 0, tileTop);
  addColourStop(night, 1, tileBottom);
  cairo_set_source(cr, night);
  cairo_paint(cr);
  cairo_pattern_destroy(night);
}

bool writePng(cairo_surface_t* picture, const std::string& path, std::string* error) {
  cairo_status_t status = cairo_surface_write_to_png(picture, path.c_str());
  cairo_surface_destroy(picture);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace

const std::vector<int>& desktopIconSizes() {
  static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
  return sizes;
}

cairo_surface_t* drawDesktopIcon(int size) {
  return paintedPicture(size, size, [size](cairo_t* cr) {
    cairo_scale(cr, size / grid, size / grid);
    tile(cr);
    plunger(cr);
    hardHat(cr);
  });
}

bool writeDesktopIcons(const std::string& folder, const std::string& name, std::string* error) {
  for (int size : desktopIconSizes()) {
    std::string side = std::to_string(size);
    std::filesystem::path apps = std::filesystem::path(folder) / "hicolor" / (side + "x" + side) / "apps";
    std::error_code failure;
    std::filesystem::create_directories(apps, failure);
    if (failure) {
      *error = "cannot make '" + apps.string() + "': " + failure.message();
      return false;
    }
    if (!writePng(drawDesktopIcon(size), (apps / (name + ".png")).string(), error)) return false;
  }
  return true;
}

const std::vector<WebIcon>& webIcons() {
  static const std::vector<WebIcon> icons = {
      {"icon-192.png", 192, false}, {"icon-512.png", 512, false}, {"icon-maskable-512.png", 512, true}};
  return icons;
}

cairo_surface_t* drawMaskableIcon(int size) {
  return paintedPicture(size, size, [size](cairo_t* cr) {
    cairo_scale(cr, size / grid, size / grid);
    fullTile(cr);
    cairo_translate(cr, grid / 2, grid / 2);
    cairo_scale(cr, maskableMotifScale, maskableMotifScale);
    cairo_translate(cr, -grid / 2, -grid / 2);
    plunger(cr);
    hardHat(cr);
  });
}

bool writeWebIcons(const std::string& folder, std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    *error = "cannot make '" + folder + "': " + failure.message();
    return false;
  }
  for (const WebIcon& icon : webIcons()) {
    cairo_surface_t* picture = icon.maskable ? drawMaskableIcon(icon.size) : drawDesktopIcon(icon.size);
    if (!writePng(picture, (std::filesystem::path(folder) / icon.file).string(), error)) return false;
  }
  return true;
}
