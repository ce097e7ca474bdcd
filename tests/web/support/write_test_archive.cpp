// Writes the small test archive (tests/support/testarchive) as FOLDER/zandor.dat, for the web
// build's programs, which read their archive from a file like the desktop game.
#include <cstdio>
#include <string>

#include "support/testarchive.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_test_archive FOLDER\n");
    return 2;
  }
  return writeTestArchive(std::string(argv[1]) + "/") ? 0 : 1;
}
