/*
 * Turns the art book into either the game archive or a folder of preview files. buildArchive makes
 * each entry in the given order, appends it to one in-memory stream and writes the file only after
 * every entry has succeeded. writePreviews walks the book's sorted names: sounds are written as
 * their WAVE bytes, and pictures as PNGs rebuilt from the reduced palette. Any failure stops the
 * work at once and leaves a message in error.
 */
#include "artgen/core/generator.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "assets/archive.h"

namespace {

// A missing maker and any exception thrown while making both become a false return with a message
// naming the entry, so callers only test the result.
bool makeEntry(const ArtBook& book, const std::string& entry, std::vector<uint8_t>* data, std::string* error) {
  if (!book.has(entry)) {
    *error = "no maker for entry '" + entry + "'";
    return false;
  }
  try {
    *data = book.make(entry);
  } catch (const std::exception& failure) {
    *error = "entry '" + entry + "': " + failure.what();
    return false;
  }
  return true;
}

std::string withoutExtension(const std::string& entry) {
  // Only the last dot counts: "a.b.bmp" becomes "a.b", and a name with no dot stays whole.
  size_t dot = entry.rfind('.');
  return dot == std::string::npos ? entry : entry.substr(0, dot);
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // The file is closed even when the write fell short, and a failed close also counts as a
  // failure.
  return (std::fclose(file) == 0) && ok;
}

// An 8-bit picture as a cairo surface, the key shown as a light and dark checkerboard.
cairo_surface_t* checkerboardSurface(const IndexedImage& image) {
  const int square = 4;
  // The surface is drawn from the palette indices rather than the original drawing, so the preview
  // shows exactly the colours the archive will hold.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; y++) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < image.width; x++) {
      const uint8_t* c = &image.palette[image.pixels[size_t(y) * image.width + x] * 3];
      uint32_t rgb = (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
      if (c[0] == artKeyRed && c[1] == artKeyGreen && c[2] == artKeyBlue)
        rgb = ((x / square + y / square) % 2) ? 0x9a9a9a : 0xd8d8d8;
      // Every pixel is written fully opaque, so the PNG previews carry no transparency.
      row[x] = 0xff000000u | rgb;
    }
  }
  // Tells cairo that its data was changed directly; the flush above is what allowed touching the
  // data.
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

bool buildArchive(const ArtBook& book, const std::vector<std::string>& order, const std::string& path,
                  std::string* error) {
  // Entries build up in memory, so an entry that fails returns before writeArchiveFile is called
  // and path is not touched.
  std::vector<unsigned char> stream;
  for (const std::string& entry : order) {
    std::vector<uint8_t> data;
    if (!makeEntry(book, entry, &data, error)) return false;
    if (!appendArchiveEntry(stream, entry, data.data(), data.size(), error)) return false;
  }
  return writeArchiveFile(path, stream, error);
}

int writePreviews(const ArtBook& book, const std::string& folder, const std::string& filter, std::string* error) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);  // a failure shows when the first file is written
  int written = 0;
  for (const std::string& entry : book.entries()) {
    // An empty filter matches every entry.
    if (entry.find(filter) == std::string::npos) continue;
    try {
      if (book.isSound(entry)) {
        std::string path = folder + "/" + entry;
        if (!writeBytes(path, book.make(entry))) {
          *error = "cannot write '" + path + "'";
          return -1;
        }
      } else {
        std::string path = folder + "/" + withoutExtension(entry) + ".png";
        cairo_surface_t* surface = checkerboardSurface(book.makeIndexed(entry));
        cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
          *error = "cannot write '" + path + "'";
          return -1;
        }
      }
    } catch (const std::exception& failure) {
      *error = "entry '" + entry + "': " + failure.what();
      return -1;
    }
    // The count rises only after a file has been written, so the result equals the number of files
    // written.
    written++;
  }
  return written;
}
