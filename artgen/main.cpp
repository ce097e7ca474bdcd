// artgen OUTPUT                      writes the whole archive
// artgen --preview DIR [SUBSTRING]   writes matching pictures as PNG and sounds as WAVE
// artgen --icons DIR NAME            writes the desktop icon as DIR/hicolor/NxN/apps/NAME.png
// artgen --web-icons DIR             writes the page's home-screen icons into DIR
#include <cstdio>
#include <cstring>
#include <string>

#include "artgen/core/generator.h"
#include "artgen/interface/desktop_icons.h"
#include "artgen/rooms.h"
#include "assets/entrylist.h"

namespace {

// Builds a fresh book with every family registered. Preview and archive each call it anew, so both
// see the same set of art.
ArtBook everyFamily() {
  ArtBook book;
  registerWalkerArt(book);
  registerCastArt(book);
  registerSceneryArt(book);
  registerInterfaceArt(book);
  registerSoundArt(book);
  return book;
}

// Exit code 2 marks a usage error. The commands return 1 when writing fails.
int usage() {
  std::fprintf(stderr,
               "usage: artgen OUTPUT\n       artgen --preview DIR [SUBSTRING]\n"
               "       artgen --icons DIR NAME\n       artgen --web-icons DIR\n");
  return 2;
}

// writePreviews reports failure with a negative count and fills error. An empty filter is passed
// when no substring was given.
int preview(const std::string& folder, const std::string& filter) {
  std::string error;
  int written = writePreviews(everyFamily(), folder, filter, &error);
  if (written < 0) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("artgen: %d preview files in %s\n", written, folder.c_str());
  return 0;
}

int icons(const std::string& folder, const std::string& name) {
  std::string error;
  if (!writeDesktopIcons(folder, name, &error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int webIconFiles(const std::string& folder) {
  std::string error;
  if (!writeWebIcons(folder, &error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// The archive entries follow archiveEntryOrder, not the order in which the families registered
// their art.
int generate(const std::string& output) {
  std::string error;
  if (!buildArchive(everyFamily(), archiveEntryOrder(), output, &error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Each form needs its exact argument count. A lone argument starting with '-' is never taken as an
// output path, so "artgen -x" prints usage instead of writing a file named -x.
int main(int argc, char** argv) {
  if (argc >= 3 && argc <= 4 && std::strcmp(argv[1], "--preview") == 0)
    return preview(argv[2], argc == 4 ? argv[3] : "");
  if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) return icons(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--web-icons") == 0) return webIconFiles(argv[2]);
  if (argc == 2 && argv[1][0] != '-') return generate(argv[1]);
  return usage();
}
