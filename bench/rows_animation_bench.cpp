// How long the row animations last on the virtual clock (flight 1.5..2.5 s,
// game over one refresh per row), and what they cost in real time.

#include <benchmark/benchmark.h>

#include "../tests/rows/test_wells.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "render/block_images.h"
#include "render/open_display.h"
#include "rows/four_row_flight.h"
#include "rows/game_over.h"

namespace molvex {
namespace {

constexpr double kRefreshMicros = 1e6 / 60;

struct Screen {
  Screen() {
    // The display is opened before the loop starts, so neither its cost nor the well's setup is
    // timed.
    OpenDisplay(program.display);
    program.layout = testing::GameTypeLayout(false);
    program.well = testing::EmptyWell(program.layout);
    // Seven cells of row 20 are filled, columns 2 to 8; the rest of the well stays as EmptyWell
    // left it.
    for (int column = 2; column <= 8; ++column) program.well.At(column, 20) = {3, 1, 0, 0};
  }
  // Declaration order matters: platform holds on to gfx, and program takes both, so each must be
  // built before its users and outlive them.
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
};

void BM_FourRowFlight(benchmark::State& state) {
  Screen screen;
  uint64_t virtualMicros = 0;
  for (auto _ : state) {
    const uint64_t start = screen.platform.NowMicros();
    FourRowFlight(screen.program.display, screen.program.well, screen.program.layout,
                  screen.program.settings);
    // Only the headless clock's advance is summed here; the benchmark library times the real cost
    // of the same call separately.
    virtualMicros += screen.platform.NowMicros() - start;
  }
  state.counters["virtual_s"] =
      static_cast<double>(virtualMicros) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FourRowFlight)->Unit(benchmark::kMillisecond);

void BM_ShowGameOver(benchmark::State& state) {
  Screen screen;
  uint64_t virtualMicros = 0;
  for (auto _ : state) {
    const uint64_t start = screen.platform.NowMicros();
    ShowGameOver(screen.program.display, screen.program.well, screen.program.layout);
    virtualMicros += screen.platform.NowMicros() - start;
  }
  const double perCall =
      static_cast<double>(virtualMicros) / static_cast<double>(state.iterations());
  state.counters["virtual_ms"] = perCall / 1e3;
  // Average call length in refreshes, spread over 20 rows: a call of about 333333 virtual
  // microseconds is 20 refreshes, which gives 1.
  state.counters["refreshes_per_row"] = perCall / kRefreshMicros / 20;
}
BENCHMARK(BM_ShowGameOver)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molvex
