// One step of the fade that opens and closes every game, on a whole 640x480 16-bit screen,
// against the plain copy of one such frame measured in the same run.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "shell/fade.h"

namespace {

const int frameWidth = 640, frameHeight = 480;
const size_t frameBytes = size_t(frameWidth) * frameHeight * 2;
const ChannelMasks rgb565 = {0xF800, 0x07E0, 0x001F};
const int fadeInMs = 3000;
const double fadeStepGoal = 8;  // copies of a frame that one fade step may cost

// A screen full of varied pixels, so the tables are read all over.
SDL_Surface* busyScreen(unsigned seed) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, frameWidth, frameHeight, 16,
                                              rgb565.red, rgb565.green, rgb565.blue, 0);
  for (int y = 0; y < frameHeight; y++) {
    Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < frameWidth; x++) {
      seed = seed * 1103515245u + 12345u;
      row[x] = static_cast<Uint16>(seed >> 16);
    }
  }
  return surface;
}

// Every step has a new factor, as in the game, where each frame comes a few milliseconds later.
void fadeStep(benchmark::State& state) {
  SDL_Surface* source = busyScreen(1);
  SDL_Surface* target = busyScreen(2);
  int elapsed = 0;
  for (auto _ : state) {
    fadePicture(target, source, rgb565, static_cast<float>(elapsed) / fadeInMs);
    elapsed = (elapsed + 7) % fadeInMs;
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameBytes);
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
}
BENCHMARK(fadeStep);

void frameCopy(benchmark::State& state) {
  std::vector<Uint16> from(frameBytes / 2, 0x1234), to(frameBytes / 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), frameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameBytes);
}
BENCHMARK(frameCopy);

// The console report, and the time per iteration of each benchmark for the ratio at the end.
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
void printRatio(const char* measure, const std::map<std::string, double>& timeOf) {
  auto fade = timeOf.find("fadeStep");
  auto copy = timeOf.find("frameCopy");
  if (fade == timeOf.end() || copy == timeOf.end() || copy->second <= 0) return;
  double ratio = fade->second / copy->second;
  std::printf("%s: fade step = %.2f frame copies (goal: at most %.0f) %s\n", measure, ratio, fadeStepGoal,
              ratio <= fadeStepGoal ? "ok" : "TOO SLOW");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatio("processor time", reporter.cpuTimeOf);
  printRatio("real time", reporter.realTimeOf);
  benchmark::Shutdown();
  return 0;
}
