// How fast the headless backend moves virtual time for the game's two kinds
// of wait: a key poll loop (the play loop) and a flip per refresh (animations).

#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"

namespace molvex {
namespace {

// One virtual minute of a loop that polls the keyboard and finds nothing.
void BM_KeyPollOneVirtualMinute(benchmark::State& state) {
  GraphicsDevice gfx;
  gfx.SetGraphMode();
  for (auto _ : state) {
    HeadlessPlatform platform(gfx);
    std::string error;
    platform.InitGraph(error);
    while (platform.NowMicros() < 60'000'000) benchmark::DoNotOptimize(platform.KeyAvailable());
  }
}
BENCHMARK(BM_KeyPollOneVirtualMinute)->Unit(benchmark::kMillisecond);

// One virtual minute of page flips, each shown for one refresh: every refresh
// presents a changed page.
void BM_FlipEveryRefreshOneVirtualMinute(benchmark::State& state) {
  GraphicsDevice gfx;
  gfx.SetGraphMode();
  for (auto _ : state) {
    HeadlessPlatform platform(gfx);
    std::string error;
    platform.InitGraph(error);
    int page = 0;
    while (platform.NowMicros() < 60'000'000) {
      gfx.SetActivePage(page);
      gfx.PutPixel(1, 1, page + 1);
      platform.BeforeFlip();
      gfx.SetVisualPage(page);
      platform.AfterFlip();
      page ^= 1;
    }
  }
}
BENCHMARK(BM_FlipEveryRefreshOneVirtualMinute)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molvex
