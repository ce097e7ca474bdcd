#include "tools/scenesnap/pngwriter.h"

#include <cstdio>

// A build without cairo (the web build) writes BMP only.
bool writePng(SDL_Surface*, const std::string& path) {
  std::fprintf(stderr, "This scenesnap writes BMP only: give %s a .bmp name\n", path.c_str());
  return false;
}
