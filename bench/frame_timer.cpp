// How long one busy frame of the game takes, as a plain program that builds for the desktop and
// for the web alike, so the two can be compared on one machine (the web one runs under node).
//   frame_timer DATA-FOLDER [FRAMES]    prints "busy frame: N us"
// The best of a few rounds counts: the machine is shared, and others' work is not the frame's.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "tools/scenesnap/busyscene.h"
#include "ui/framerender.h"

namespace {

const int rounds = 5;
const int defaultFrames = 200;

// Time stands still while frames are drawn, so the site stays as busy as it was arranged.
Uint32 standingClock() { return 100000; }

double microsecondsPerFrame(int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; i++) drawFrame(1);
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_timer DATA-FOLDER [FRAMES]\n");
    return 2;
  }
  int frames = argc > 2 ? std::atoi(argv[2]) : defaultFrames;
  if (frames < 1) frames = defaultFrames;
  if (!openSite(argv[1])) return 1;
  PlatformHooks hooks = defaultPlatformHooks();
  hooks.ticks = standingClock;
  setPlatformHooks(hooks);
  SiteView busy;
  busy.visitors = true;
  arrangeSite(busy);
  drawFrame(1);  // the scenery's screen-format copies are made on the first frame
  double best = microsecondsPerFrame(frames);
  for (int round = 1; round < rounds; round++) {
    double spent = microsecondsPerFrame(frames);
    if (spent < best) best = spent;
  }
  std::printf("busy frame: %.1f us\n", best);
  return 0;
}
