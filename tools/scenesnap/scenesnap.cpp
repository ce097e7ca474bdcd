// scenesnap: draws one frame of a set-up game without a window and writes it as a PNG.
//   scenesnap DATA-FOLDER OUT.png [--camera N] [--clock MINUTES] [--floors N] [--visitors] [--hud]
// DATA-FOLDER holds zandor.dat (give it with its trailing slash, e.g. "./").
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window.h"
#include "tools/scenesnap/busyscene.h"
#include "ui/framerender.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: scenesnap DATA-FOLDER OUT.png [--camera N] [--clock MINUTES] [--floors N]"
               " [--visitors] [--hud]\n");
}

struct Options {
  std::string folder, output;
  SiteView view;
  bool hud = false;
};

bool parse(int argc, char** argv, Options* options) {
  if (argc < 3) return false;
  options->folder = argv[1];
  options->output = argv[2];
  options->view.visitors = false;
  for (int i = 3; i < argc; i++) {
    std::string flag = argv[i];
    bool hasValue = i + 1 < argc;
    if (flag == "--visitors") {
      options->view.visitors = true;
    } else if (flag == "--hud") {
      options->hud = true;
    } else if (flag == "--camera" && hasValue) {
      options->view.camera = std::atoi(argv[++i]);
    } else if (flag == "--clock" && hasValue) {
      options->view.clock = static_cast<float>(std::atof(argv[++i]));
    } else if (flag == "--floors" && hasValue) {
      options->view.floors = std::atoi(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

// The screen is copied into 32-bit RGB, which cairo writes out as PNG.
bool writePng(SDL_Surface* picture, const std::string& path) {
  SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0xff0000,
                                          0x00ff00, 0x0000ff, 0);
  if (!rgb) return false;
  SDL_BlitSurface(picture, nullptr, rgb, nullptr);
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(rgb->pixels), CAIRO_FORMAT_RGB24, rgb->w, rgb->h, rgb->pitch);
  bool written = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  SDL_FreeSurface(rgb);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, &options)) {
    usage();
    return 2;
  }
  if (!openSite(options.folder.c_str())) return 1;
  arrangeSite(options.view);
  drawFrame(options.hud ? 1 : 0);
  if (!writePng(screen, options.output)) {
    std::fprintf(stderr, "Could not write %s\n", options.output.c_str());
    return 1;
  }
  return 0;
}
