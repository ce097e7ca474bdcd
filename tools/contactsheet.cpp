/*
 * Builds one PNG of every ".bmp" entry of an archive, each picture at 1:1 with its entry name
 * below it. writeContactSheet calls decodePictures, then arrangeTiles, then drawTiles. Decoding
 * turns each picture into a cairo ARGB surface, with the key colour drawn as a grey checkerboard.
 * Arranging then widens each tile to fit its label and packs the tiles into rows. Each tile owns
 * its surface, and every surface is destroyed at the end whether or not the sheet was written. The
 * PNG is first written under a ".partial" name and then renamed to the target path.
 */
#include "tools/contactsheet.h"

#include <SDL/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>

namespace {

const int margin = 8;
const int labelHeight = 14;
const double labelSize = 10.0;
const int minimumSheetWidth = 1400;
const int checkerSquare = 4;
// The key colour is mapped into each picture's own format before pixels are compared with it, so
// the comparison is made on raw pixel values in that format.
const Uint8 keyRed = 252, keyGreen = 0, keyBlue = 252;

struct Tile {
  std::string name;
  cairo_surface_t* picture;
  int x, y, width;
};

bool hasExtension(const std::string& name, const char* extension) {
  size_t length = std::char_traits<char>::length(extension);
  // The match is case-sensitive: "A.BMP" is not taken as a picture.
  return name.size() >= length && name.compare(name.size() - length, length, extension) == 0;
}

// The pixel's colour and whether it shows the key, the way the game keys its pictures.
Uint32 argbAt(SDL_Surface* picture, int x, int y, Uint32 key) {
  // The pixel's BytesPerPixel bytes are gathered into one value, so it can be compared with the
  // mapped key and split by SDL_GetRGB.
  const Uint8* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
  int bytes = picture->format->BytesPerPixel;
  Uint32 value = 0;
  for (int b = 0; b < bytes; b++) value |= Uint32(row[x * bytes + b]) << (8 * b);
  // Every colour returned below has alpha 0xff, so the value 0 is free to mean "key".
  if (value == key) return 0;
  Uint8 r, g, b;
  SDL_GetRGB(value, picture->format, &r, &g, &b);
  return 0xff000000u | (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

// A cairo copy of a decoded picture with the key shown as a checkerboard.
cairo_surface_t* pictureSurface(SDL_Surface* picture) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->w, picture->h);
  // The surface is flushed before its data is written directly, and marked dirty afterwards, so
  // that cairo sees the new pixels.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  Uint32 key = SDL_MapRGB(picture->format, keyRed, keyGreen, keyBlue);
  SDL_LockSurface(picture);
  for (int y = 0; y < picture->h; y++) {
    Uint32* row = reinterpret_cast<Uint32*>(data + y * stride);
    for (int x = 0; x < picture->w; x++) {
      Uint32 argb = argbAt(picture, x, y, key);
      // The checker squares are 4 pixels wide. For example, at x=5, y=2 the sum is 1 + 0, which is
      // odd, so the pixel gets the darker grey.
      row[x] = argb ? argb : ((x / checkerSquare + y / checkerSquare) % 2 ? 0xff8c8c8cu : 0xffc8c8c8u);
    }
  }
  SDL_UnlockSurface(picture);
  cairo_surface_mark_dirty(surface);
  return surface;
}

bool decodePictures(const std::vector<ArchiveEntry>& entries, std::vector<Tile>* tiles, std::string* error) {
  for (const ArchiveEntry& entry : entries) {
    if (!hasExtension(entry.name, ".bmp")) continue;
    // The final argument 1 lets SDL close the memory stream. Size and data come from the entry
    // unchanged.
    SDL_Surface* picture = SDL_LoadBMP_RW(SDL_RWFromConstMem(entry.data.data(), int(entry.data.size())), 1);
    if (!picture) {
      *error = "entry '" + entry.name + "' does not decode: " + SDL_GetError();
      return false;
    }
    // x and y stay 0 until arrangeTiles places the tile, and width starts as the picture's width.
    tiles->push_back({entry.name, pictureSurface(picture), 0, 0, picture->w});
    // The SDL picture is no longer needed once pictureSurface has copied it.
    SDL_FreeSurface(picture);
  }
  return true;
}

void setLabelFont(cairo_t* cr) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, labelSize);
}

// Shelf packing in entry order; returns the sheet's size.
void arrangeTiles(std::vector<Tile>& tiles, int* sheetWidth, int* sheetHeight) {
  // A 1x1 scratch surface gives a cairo context for measuring labels with the same font that
  // drawTiles uses.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  setLabelFont(cr);
  int widest = 0;
  for (Tile& tile : tiles) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, tile.name.c_str(), &extents);
    // A tile is as wide as its picture or its label, whichever is wider; the label's advance gets
    // one extra pixel.
    tile.width = std::max(tile.width, int(extents.x_advance) + 1);
    widest = std::max(widest, tile.width);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);

  *sheetWidth = std::max(minimumSheetWidth, widest + 2 * margin);
  int x = margin, y = margin, shelfHeight = 0;
  for (Tile& tile : tiles) {
    // A row's height counts the label strip under each picture.
    int height = cairo_image_surface_get_height(tile.picture) + labelHeight;
    // A tile that would reach into the right margin starts a new row. For example, with a sheet
    // 1400 wide, a tile 100 wide at x=1300 needs 1300+100+8=1408, so it moves down.
    if (x + tile.width + margin > *sheetWidth) x = margin, y += shelfHeight + margin, shelfHeight = 0;
    tile.x = x, tile.y = y;
    x += tile.width + margin;
    shelfHeight = std::max(shelfHeight, height);
  }
  *sheetHeight = y + shelfHeight + margin;
}

void drawTiles(cairo_t* cr, const std::vector<Tile>& tiles) {
  cairo_set_source_rgb(cr, 0.17, 0.18, 0.20);
  cairo_paint(cr);
  setLabelFont(cr);
  for (const Tile& tile : tiles) {
    cairo_set_source_surface(cr, tile.picture, tile.x, tile.y);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.85);
    // The label's baseline sits 3 pixels above the bottom of the strip.
    cairo_move_to(cr, tile.x, tile.y + cairo_image_surface_get_height(tile.picture) + labelHeight - 3);
    cairo_show_text(cr, tile.name.c_str());
  }
}

}  // namespace

bool writeContactSheet(const std::vector<ArchiveEntry>& entries, const std::string& path, std::string* error) {
  std::vector<Tile> tiles;
  bool ok = decodePictures(entries, &tiles, error);
  if (ok) {
    int width, height;
    arrangeTiles(tiles, &width, &height);
    // The sheet has no alpha channel; drawTiles first paints the whole sheet with the background
    // colour.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    drawTiles(cr, tiles);
    cairo_destroy(cr);
    std::string partial = path + ".partial";
    // The rename runs only after cairo reports a successful write, so a failed write never
    // replaces an existing file at path.
    ok = cairo_surface_write_to_png(sheet, partial.c_str()) == CAIRO_STATUS_SUCCESS &&
         std::rename(partial.c_str(), path.c_str()) == 0;
    if (!ok) {
      std::remove(partial.c_str());
      *error = "cannot write '" + path + "'";
    }
    cairo_surface_destroy(sheet);
  }
  for (Tile& tile : tiles) cairo_surface_destroy(tile.picture);
  return ok;
}
