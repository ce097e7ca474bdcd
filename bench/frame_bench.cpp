// How long one busy frame of the game takes, measured against copying one whole 640x480x16
// frame with memcpy. The game loop is unthrottled, so this is its frame rate.
// The archive is read from the folder in ZANDOR_DIR (with its trailing slash), "./" by default.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "tools/scenesnap/busyscene.h"
#include "ui/framerender.h"

namespace {

const size_t frameBytes = 640 * 480 * 2;

// Time stands still while frames are drawn, so the site stays as busy as it was arranged.
Uint32 standingClock() { return 100000; }

// Processor time of this thread: the machine is shared, and waiting is not the frame's cost.
double threadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsPerMemcpy() {
  std::vector<unsigned char> from(frameBytes, 1), to(frameBytes);
  const int rounds = 2000;
  double start = threadSeconds();
  for (int i = 0; i < rounds; i++) {
    std::memcpy(to.data(), from.data(), frameBytes);
    benchmark::ClobberMemory();
  }
  return (threadSeconds() - start) / rounds;
}

void FrameCopy(benchmark::State& state) {
  std::vector<unsigned char> from(frameBytes, 1), to(frameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), frameBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameBytes);
}
BENCHMARK(FrameCopy);

void BusyFrame(benchmark::State& state) {
  SiteView busy;
  busy.camera = 440;
  busy.clock = 330;
  busy.floors = 6;
  busy.visitors = true;
  arrangeSite(busy);
  double memcpySeconds = secondsPerMemcpy();
  drawFrame(1);  // the scenery's screen-format copies are made on the first frame
  double start = threadSeconds();
  for (auto _ : state) drawFrame(1);
  double frameSeconds = (threadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["memcpys_per_frame"] = frameSeconds / memcpySeconds;
  std::printf("busy frame: %.1f us = %.2f frame memcpys (%.1f us each)\n", frameSeconds * 1e6,
              frameSeconds / memcpySeconds, memcpySeconds * 1e6);
}
BENCHMARK(BusyFrame);

}  // namespace

int main(int argc, char** argv) {
  const char* folder = std::getenv("ZANDOR_DIR");
  if (!openSite(folder && *folder ? folder : "./")) return 1;
  PlatformHooks hooks = defaultPlatformHooks();
  hooks.ticks = standingClock;
  setPlatformHooks(hooks);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
