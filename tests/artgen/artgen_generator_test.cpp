/*
 * Tests buildArchive, writePreviews and ArtBook's series naming on small hand-made books.
 * smallBook registers a small picture, a short beep, a sound larger than archiveDataLimit and a
 * picture whose maker throws. The refusal test adds further entries that must be rejected. The
 * ordering test reopens the built archive with the game's reader and compares each entry with
 * book.make.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "artgen/core/generator.h"
#include "assets/archive.h"

namespace {

std::string temporaryPath(const std::string& name) { return std::string(::testing::TempDir()) + name; }

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

cairo_surface_t* smallBox() {
  // Cairo image surfaces start fully transparent, so only the 3×3 orange square at (1, 1) is
  // opaque.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6, 5);
  cairo_t* cr = cairo_create(surface);
  cairo_rectangle(cr, 1, 1, 3, 3);
  cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
  cairo_fill(cr);
  cairo_destroy(cr);
  return surface;
}

Sound shortBeep(size_t samples) {
  Sound sound;
  // A sawtooth rising from −10000 to 9500 in 40 steps.
  for (size_t i = 0; i < samples; i++) sound.samples.push_back(int16_t((i % 40) * 500 - 10000));
  return sound;
}

ArtBook smallBook() {
  ArtBook book;
  book.picture("kiste.bmp", smallBox);
  book.sound("piep.wav", [] { return shortBeep(300); });
  // At 2 bytes per 16-bit sample, archiveDataLimit / 2 + 1 samples give at least archiveDataLimit
  // + 2 bytes of sample data, which exceeds the limit.
  book.sound("riesig.wav", [] { return shortBeep(archiveDataLimit / 2 + 1); });
  // The maker throws; buildArchive must return false and name this entry instead of letting the
  // exception escape.
  book.picture("kaputt.bmp", []() -> cairo_surface_t* { throw std::runtime_error("brush broke"); });
  return book;
}

}  // namespace

TEST(Generator, RefusesBadEntriesNamingThemAndWritesNothing) {
  struct Case {
    std::vector<std::string> order;
    std::string named;
  };
  // In order, the refused cases are: an unregistered name, the oversized sound, the throwing
  // maker, an indexed image with too few pixels, a stereo sound with an odd sample count, and a
  // 300-character name. The error message must contain the named part.
  const Case cases[] = {
      {{"kiste.bmp", "fehlt.bmp", "piep.wav"}, "fehlt.bmp"},
      {{"kiste.bmp", "piep.wav", "riesig.wav"}, "riesig.wav"},
      {{"kaputt.bmp"}, "kaputt.bmp"},
      {{"kiste.bmp", "maske.bmp"}, "maske.bmp"},
      {{"halbstereo.wav"}, "halbstereo.wav"},
      {{"kiste.bmp", std::string(300, 'n') + ".bmp"}, std::string(300, 'n')},
  };
  const std::string path = temporaryPath("refused.dat");
  ArtBook book = smallBook();
  book.picture(std::string(300, 'n') + ".bmp", smallBox);
  book.indexedPicture("maske.bmp", [] {
    IndexedImage image;
    image.width = 4, image.height = 4;
    // A 4×4 image needs 16 pixels, so 12 leaves it one row short.
    image.pixels.assign(12, 1);  // a row short
    return image;
  });
  book.sound("halbstereo.wav", [] {
    // 301 samples cannot be split evenly into 2-channel frames.
    Sound sound = shortBeep(301);
    sound.channels = 2;
    return sound;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    std::string error;
    EXPECT_FALSE(buildArchive(book, c.order, path, &error));
    EXPECT_NE(std::string::npos, error.find(c.named)) << error;
    // A refused build must leave neither the target file nor path + ".partial" on disk.
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(fileExists(path + ".partial"));
  }
}

TEST(Generator, WritesEntriesInOrderWithDuplicatesAndTheSameBytesEveryTime) {
  // kiste.bmp appears twice; each occurrence must be written as its own entry.
  const std::vector<std::string> order = {"kiste.bmp", "piep.wav", "kiste.bmp"};
  const std::string first = temporaryPath("first.dat"), second = temporaryPath("second.dat");
  ArtBook book = smallBook();
  std::string error;
  ASSERT_TRUE(buildArchive(book, order, first, &error)) << error;
  ASSERT_TRUE(buildArchive(book, order, second, &error)) << error;
  std::vector<unsigned char> bytes = fileBytes(first);
  EXPECT_EQ(bytes, fileBytes(second));
  ASSERT_GT(bytes.size(), 10u);
  // Bytes 4–7 of a gzip header hold the modification time. Zero there keeps two builds
  // byte-identical.
  EXPECT_EQ(std::vector<unsigned char>(4, 0), std::vector<unsigned char>(bytes.begin() + 4, bytes.begin() + 8))
      << "the gzip header carries no time stamp";

  ASSERT_EQ(0, OpenArchive("", first.c_str()));
  for (const std::string& entry : order) {
    std::vector<uint8_t> expected = book.make(entry);
    // FindNextEntry must return the entry's byte length, and archiveBuffer must hold exactly what
    // book.make produces.
    ASSERT_EQ(int(expected.size()), FindNextEntry(entry.c_str())) << entry;
    EXPECT_EQ(expected, std::vector<uint8_t>(archiveBuffer, archiveBuffer + expected.size())) << entry;
  }
  CloseArchive();
  std::remove(first.c_str());
  std::remove(second.c_str());
}

TEST(Generator, PreviewWritesMatchingPicturesAndSounds) {
  // TempDir ends with a path separator, so file names are appended directly.
  const std::string folder = temporaryPath("");
  struct Case {
    std::string filter;
    int written;
    std::vector<std::string> files;
  };
  ArtBook book;
  book.picture("kiste.bmp", smallBox);
  book.picture("kistendeckel.bmp", smallBox);
  book.sound("piep.wav", [] { return shortBeep(300); });
  // The filter "kiste" selects both kiste and kistendeckel. Pictures are previewed as .png files
  // and sounds as .wav files.
  const Case cases[] = {{"kiste", 2, {"kiste.png", "kistendeckel.png"}}, {"piep", 1, {"piep.wav"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    // Removing the files first means their existence afterwards proves that this call wrote them.
    for (const std::string& file : c.files) std::remove((folder + file).c_str());
    std::string error;
    EXPECT_EQ(c.written, writePreviews(book, folder, c.filter, &error)) << error;
    for (const std::string& file : c.files) EXPECT_TRUE(fileExists(folder + file)) << file;
  }
  cairo_surface_t* png = cairo_image_surface_create_from_png((folder + "kiste.png").c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(png));
  EXPECT_EQ(6, cairo_image_surface_get_width(png));
  const uint32_t* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
  // Pixel (0, 0) lies outside the orange box, so it is transparent in the source. Masking with
  // 0xffffff drops alpha and compares only the colour.
  EXPECT_NE(row[0] & 0xffffff, 0xfc00fcu) << "transparent pixels show as a checkerboard, not as the key";
  cairo_surface_destroy(png);
}

TEST(ArtBook, SeriesNamesEachFrameWithTwoDigitsAndHandsItsNumberToTheMaker) {
  ArtBook book;
  // The width is frame + 1, so it shows which frame number the maker received.
  auto wideAsNumber = [](int frame) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame + 1, 2); };
  book.pictureSeries("wolke", 0, 2, wideAsNumber);
  book.pictureSeries("rad", 9, 2, wideAsNumber);
  // entries() lists names sorted, and frame numbers are zero-padded to two digits; the series
  // starting at 9 yields rad09 and rad10.
  const std::vector<std::string> expected = {"rad09.bmp", "rad10.bmp", "wolke00.bmp", "wolke01.bmp"};
  EXPECT_EQ(expected, book.entries());
  EXPECT_EQ(1, book.makeIndexed("wolke00.bmp").width);
  EXPECT_EQ(11, book.makeIndexed("rad10.bmp").width);
}
