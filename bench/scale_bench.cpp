// The last step of every shown picture: the 640x480 frame scaled onto the window or the screen,
// at 2x, 3x and filling a 1920x1080 screen, each against a plain copy of the scaled frame's
// bytes with memcpy measured in the same run. The whole multiples, the sizes of the window and
// of the usual full screen, have a goal; fill mode, a choice of the player's, is shown.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/scaler.h"
#include "state/gamenumbers.h"

namespace {

const double scaleGoal = 1.5;  // copies of the scaled frame that scaling it may cost

struct Output {
  const char* name;
  int width, height;
  bool fill;
};
const Output outputs[] = {{"2x", 1280, 960, false}, {"3x", 1920, 1440, false}, {"fill1080", 1920, 1080, true}};

SDL_Surface* surface(int width, int height) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, screenDepth, 0xF800, 0x07E0, 0x001F, 0);
}

// A frame full of varied pixels.
SDL_Surface* busyFrame() {
  SDL_Surface* frame = surface(screenWidth, screenHeight);
  unsigned seed = 1;
  for (int y = 0; y < screenHeight; y++) {
    Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < screenWidth; x++) {
      seed = seed * 1103515245u + 12345u;
      row[x] = static_cast<Uint16>(seed >> 16);
    }
  }
  return frame;
}

PicturePlace placeOn(const Output& output) {
  return output.fill ? placeFilling(output.width, output.height)
                     : placeAtScale(output.width, output.height, largestWholeScale(output.width, output.height));
}

size_t scaledBytes(const Output& output) {
  PicturePlace place = placeOn(output);
  return size_t(place.width) * place.height * 2;
}

void scaleFrame(benchmark::State& state, const Output& output) {
  SDL_Surface* frame = busyFrame();
  SDL_Surface* target = surface(output.width, output.height);
  PicturePlace place = placeOn(output);
  for (auto _ : state) {
    scalePicture(frame, target, place);
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * scaledBytes(output)));
  SDL_FreeSurface(frame);
  SDL_FreeSurface(target);
}

void copyScaledFrame(benchmark::State& state, const Output& output) {
  size_t bytes = scaledBytes(output);
  std::vector<Uint16> from(bytes / 2, 0x1234), to(bytes / 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      realTimeOf[run.benchmark_name()] = run.GetAdjustedRealTime();
      cpuTimeOf[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> realTimeOf, cpuTimeOf;
};

// On a shared machine the processor time is the fairer measure; both are shown.
void printRatios(const char* measure, const std::map<std::string, double>& timeOf) {
  for (const Output& output : outputs) {
    auto scale = timeOf.find(std::string("scale/") + output.name);
    auto copy = timeOf.find(std::string("copy/") + output.name);
    if (scale == timeOf.end() || copy == timeOf.end() || copy->second <= 0) continue;
    double ratio = scale->second / copy->second;
    std::printf("%s: scaling %s = %.2f copies of the scaled frame", measure, output.name, ratio);
    if (output.fill) {
      std::printf("\n");
    } else {
      std::printf(" (goal: at most %.1f) %s\n", scaleGoal, ratio <= scaleGoal ? "ok" : "TOO SLOW");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const Output& output : outputs) {
    benchmark::RegisterBenchmark((std::string("scale/") + output.name).c_str(), scaleFrame, output);
    benchmark::RegisterBenchmark((std::string("copy/") + output.name).c_str(), copyScaledFrame, output);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios("processor time", reporter.cpuTimeOf);
  printRatios("real time", reporter.realTimeOf);
  benchmark::Shutdown();
  return 0;
}
