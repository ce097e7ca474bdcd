/*
 * Runs the zandorpak command-line tool as a separate process and checks it against archives built
 * in-process with appendArchiveEntry and writeArchiveFile. Each test starts with a fresh scratch
 * folder under the gtest temp directory. zandorpak() sends the tool's stdout and stderr to a log
 * file and returns the exit status together with that log. One test extracts, repacks and lists a
 * sample archive and expects identical bytes back. One feeds damaged or unsafe input and expects a
 * nonzero status, a message naming the cause, and no output. One reads pixels back from a rendered
 * contact sheet. All of it is compiled only when ZANDORPAK_BINARY is defined.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "artgen/core/art.h"
#include "assets/archive.h"

#ifdef ZANDORPAK_BINARY

namespace fs = std::filesystem;

namespace {

// Result of one tool run: the exit code, or -1 if the process did not exit normally, and
// everything it printed.
struct ToolRun {
  int status;
  std::string output;
};

// Arguments go to the shell unquoted, so paths must not contain spaces or shell characters. Every
// run overwrites the same log file, so its output is only good until the next call.
ToolRun zandorpak(const std::string& arguments) {
  std::string log = std::string(::testing::TempDir()) + "zandorpak.log";
  int raw = std::system((std::string(ZANDORPAK_BINARY) + " " + arguments + " >" + log + " 2>&1").c_str());
  std::ifstream in(log);
  // WIFEXITED is false when a signal ended the tool; such a run reports -1 so it can never pass
  // for status 0.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {std::istreambuf_iterator<char>(in), {}}};
}

// Reads the whole file in binary mode; a missing file gives an empty vector rather than an error.
std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before the next line runs.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Palette entry 0 is set from the art key components, and row 0 reads 0 1 1 0 1. So pixel (0, 0)
// has index 0 and pixel (1, 0) has index 1, the two pixels the contact test inspects.
std::vector<unsigned char> smallPicture() {
  IndexedImage image;
  image.width = 5, image.height = 2;
  image.palette[0] = artKeyRed, image.palette[2] = artKeyBlue, image.palette[3] = 200;
  image.pixels = {0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
  return encodeBmp(image);
}

// A scratch folder per test, emptied first.
std::string scratch(const std::string& name) {
  // Removing the folder first makes reruns start empty; TempDir ends in a separator, so the name
  // is appended directly.
  std::string folder = std::string(::testing::TempDir()) + "zandorpak-" + name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The trailing slash lets callers append file names directly.
  return folder + "/";
}

// An archive with duplicates and names that must not become paths.
std::string sampleArchive(const std::string& folder) {
  // Six entries: geruest.bmp twice, a name with ../, one with a tab and a percent sign, and one
  // named entries.list. Extraction yields seven files, one per entry plus the entries.list that
  // pack reads, so duplicates and that last entry must be stored under distinct file names.
  const std::vector<std::pair<std::string, std::vector<unsigned char>>> entries = {
      {"geruest.bmp", smallPicture()}, {"piep.wav", {1, 2, 3}},          {"geruest.bmp", smallPicture()},
      {"../ausbruch.bmp", {7}},        {"tab\tund%prozent.wav", {9, 9}}, {"entries.list", {}},
  };
  std::vector<unsigned char> stream;
  std::string error;
  for (const auto& entry : entries)
    EXPECT_TRUE(appendArchiveEntry(stream, entry.first, entry.second.data(), entry.second.size(), &error));
  std::string path = folder + "sample.dat";
  EXPECT_TRUE(writeArchiveFile(path, stream, &error)) << error;
  return path;
}

}  // namespace

TEST(Zandorpak, ExtractThenPackGivesTheSameArchive) {
  std::string folder = scratch("roundtrip");
  std::string archive = sampleArchive(folder);
  ToolRun extract = zandorpak("extract " + archive + " " + folder + "unpacked");
  ASSERT_EQ(0, extract.status) << extract.output;
  // The output folder is folder/unpacked, so ../ausbruch.bmp taken as a path would land in folder
  // itself.
  EXPECT_FALSE(fs::exists(folder + "ausbruch.bmp")) << "an entry name escaped the folder";
  // Seven files: the six entries plus the entries.list listing.
  EXPECT_EQ(7u, std::distance(fs::directory_iterator(folder + "unpacked"), fs::directory_iterator()));

  ToolRun pack = zandorpak("pack " + folder + "unpacked " + folder + "repacked.dat");
  ASSERT_EQ(0, pack.status) << pack.output;
  // Identical bytes show the listing keeps the entry order, the duplicate and every original name,
  // including ../ and the tab.
  EXPECT_EQ(fileBytes(archive), fileBytes(folder + "repacked.dat"));

  ToolRun list = zandorpak("list " + folder + "repacked.dat");
  EXPECT_EQ(0, list.status);
  EXPECT_NE(std::string::npos, list.output.find("geruest.bmp")) << list.output;
}

TEST(Zandorpak, RefusesBrokenInputAndLeavesNoOutput) {
  std::string folder = scratch("broken");
  std::string archive = sampleArchive(folder);
  std::vector<unsigned char> bytes = fileBytes(archive);
  // Only the first half of a valid archive, so reading it runs out before the end.
  writeBytes(folder + "cut.dat", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2));
  ASSERT_EQ(0, zandorpak("extract " + archive + " " + folder + "good").status);
  // The extracted folder loses a file its entries.list still names, so packing it must fail and
  // name piep.wav.
  fs::remove(folder + "good/piep.wav");
  fs::create_directories(folder + "huge");
  // One byte over archiveDataLimit, so packing must refuse this entry by name.
  writeBytes(folder + "huge/riesig.bmp", std::vector<unsigned char>(archiveDataLimit + 1, 1));
  std::ofstream(folder + "huge/entries.list") << "riesig.bmp\triesig.bmp\n";
  fs::create_directories(folder + "escape");
  // The only listing line points outside the folder; the error must cite entries.list:1.
  std::ofstream(folder + "escape/entries.list") << "../sample.dat\tx.bmp\n";

  struct Case {
    std::string command, output, named;
  };
  // Each case gives the command, the output path that must not exist afterwards (empty when none
  // is checked), and text the message must contain. The last case targets the already extracted
  // folder, which stays and so is not checked.
  const Case cases[] = {
      {"extract " + folder + "cut.dat " + folder + "out", folder + "out", "damaged"},
      {"list " + folder + "missing.dat", "", "missing.dat"},
      {"pack " + folder + "good " + folder + "out.dat", folder + "out.dat", "piep.wav"},
      {"pack " + folder + "huge " + folder + "out.dat", folder + "out.dat", "riesig.bmp"},
      {"pack " + folder + "escape " + folder + "out.dat", folder + "out.dat", "entries.list:1"},
      {"contact " + folder + "cut.dat " + folder + "sheet.png", folder + "sheet.png", "damaged"},
      {"contact " + archive + " " + folder + "sheet.png", folder + "sheet.png", "ausbruch.bmp"},
      {"extract " + archive + " " + folder + "good", "", "exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ToolRun run = zandorpak(c.command);
    EXPECT_NE(0, run.status);
    EXPECT_NE(std::string::npos, run.output.find(c.named)) << run.output;
    if (!c.output.empty()) {
      EXPECT_FALSE(fs::exists(c.output));
    }
  }
  // No leftover file with partial in its name may remain after any failed run.
  for (const auto& item : fs::directory_iterator(folder))
    EXPECT_EQ(std::string::npos, item.path().string().find("partial")) << item.path();
}

TEST(Zandorpak, ContactSheetShowsThePictures) {
  std::string folder = scratch("contact");
  std::vector<unsigned char> stream;
  std::string error;
  for (const char* name : {"eins.bmp", "ton.wav", "zwei.bmp"}) {
    std::vector<unsigned char> data = name[0] == 't' ? std::vector<unsigned char>{1, 2} : smallPicture();
    ASSERT_TRUE(appendArchiveEntry(stream, name, data.data(), data.size(), &error));
  }
  ASSERT_TRUE(writeArchiveFile(folder + "pics.dat", stream, &error));
  ToolRun run = zandorpak("contact " + folder + "pics.dat " + folder + "sheet.png");
  ASSERT_EQ(0, run.status) << run.output;
  // The layout is checked only through the first picture, expected at an 8-pixel margin both ways.
  cairo_surface_t* sheet = cairo_image_surface_create_from_png((folder + "sheet.png").c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(sheet));
  // The first picture sits at the top-left margin: its opaque pixel (1, 0) in palette colour 1.
  const int margin = 8;
  const uint32_t* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sheet) +
                                                          margin * cairo_image_surface_get_stride(sheet));
  // In cairo's native 32-bit ARGB words the mask keeps alpha, green and blue: opaque, with no
  // green or blue; red is not compared.
  EXPECT_EQ(0xff000000u, row[margin + 1] & 0xff00ffffu) << std::hex << row[margin + 1];
  // Pixel (0, 0) has index 0; its colour must not appear unchanged in the sheet.
  EXPECT_NE(0xfc00fcu, row[margin] & 0xffffffu) << "the key shows as checkerboard";
  cairo_surface_destroy(sheet);
}

#endif
