// scenesnap: draws one frame of a set-up game without a window and writes it as a PNG (or as a
// BMP when OUT ends in .bmp).
//   scenesnap DATA-FOLDER OUT.png|OUT.bmp [--camera N] [--clock MINUTES] [--floors N] [--visitors] [--hud]
// DATA-FOLDER holds zandor.dat (give it with its trailing slash, e.g. "./").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window.h"
#include "tools/scenesnap/pngwriter.h"
#include "tools/scenesnap/busyscene.h"
#include "ui/framerender.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: scenesnap DATA-FOLDER OUT.png|OUT.bmp [--camera N] [--clock MINUTES] [--floors N]"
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

bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// BMP as the Print key saves the screen (SDL's own writer), PNG for looking at it.
bool writePicture(SDL_Surface* picture, const std::string& path) {
  if (endsWith(path, ".bmp")) return SDL_SaveBMP_RW(picture, SDL_RWFromFile(path.c_str(), "wb"), 1) == 0;
  return writePng(picture, path);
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
  if (!writePicture(screen, options.output)) {
    std::fprintf(stderr, "Could not write %s\n", options.output.c_str());
    return 1;
  }
  return 0;
}
