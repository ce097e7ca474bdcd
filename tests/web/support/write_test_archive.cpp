// Writes the archive the golden games on the test archive were recorded with (the game
// harness's pictures in the test archive) as FOLDER/zandor.dat, for the web build's programs,
// which read their archive from a file like the desktop game.
#include <cstdio>
#include <string>

#include "support/gameharness.h"
#include "support/testarchive.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_test_archive FOLDER\n");
    return 2;
  }
  TestArchive archive;
  archive.picture = harnessPicture;
  return writeTestArchive(std::string(argv[1]) + "/", archive) ? 0 : 1;
}
