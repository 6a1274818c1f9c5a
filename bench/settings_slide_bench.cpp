// How long the Game Options bar takes to slide one row: about 0.15 s when no
// key is waiting (48 steps of about 3 ms), and no step waits while keys are
// queued. Measured in virtual time on the headless backend and in real time
// on the SDL backend (which needs a display; run it under xvfb-run).

#include <benchmark/benchmark.h>

#include <chrono>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "play/game_progress.h"
#include "program.h"
#include "render/block_images.h"
#include "render/open_display.h"
#include "screens/option_highlight.h"

namespace molvex {
namespace {

// Slides the bar down and back up between rows 1 and 2; returns the time one
// slide took on the platform's clock, in milliseconds per slide.
double SlideUpAndDown(Program& program, int slides) {
  int row = 1;
  const uint64_t start = program.platform.MonotonicMicros();
  for (int i = 0; i < slides; ++i) SlideHighlight(program, row, row == 1 ? +1 : -1);
  return static_cast<double>(program.platform.MonotonicMicros() - start) / 1000.0 / slides;
}

void BM_SlideVirtualTimeNoKeyWaiting(benchmark::State& state) {
  GraphicsDevice gfx;
  HeadlessPlatform platform(gfx);
  Program program(platform, gfx);
  ResetGame(program.game, program.display);
  OpenDisplay(program.display);
  double msPerRow = 0;
  for (auto _ : state) msPerRow = SlideUpAndDown(program, 10);
  state.counters["virtual_ms_per_row"] = msPerRow;
}
BENCHMARK(BM_SlideVirtualTimeNoKeyWaiting)->Unit(benchmark::kMillisecond);

void BM_SlideVirtualTimeKeysQueued(benchmark::State& state) {
  GraphicsDevice gfx;
  HeadlessPlatform platform(gfx);
  Program program(platform, gfx);
  ResetGame(program.game, program.display);
  OpenDisplay(program.display);
  double msPerRow = 0;
  for (auto _ : state) {
    // A key stays waiting through every slide: nothing reads it.
    platform.QueueKey({platform.NowMicros(), {'x'}});
    msPerRow = SlideUpAndDown(program, 10);
    state.PauseTiming();
    platform.ReadKeyCode();
    state.ResumeTiming();
  }
  state.counters["virtual_ms_per_row"] = msPerRow;
}
BENCHMARK(BM_SlideVirtualTimeKeysQueued)->Unit(benchmark::kMillisecond);

void BM_SlideSdlNoKeyWaiting(benchmark::State& state) {
  GraphicsDevice gfx;
  SdlPlatform platform(gfx);
  Program program(platform, gfx);
  ResetGame(program.game, program.display);
  try {
    OpenDisplay(program.display);
  } catch (const ProgramExit&) {
    state.SkipWithError("no display for the SDL backend");
    return;
  }
  double msPerRow = 0;
  for (auto _ : state) msPerRow = SlideUpAndDown(program, 4);
  state.counters["ms_per_row"] = msPerRow;
  platform.CloseGraph();
}
BENCHMARK(BM_SlideSdlNoKeyWaiting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace molvex
