// Whole headless games as fast as the machine allows: the soak's throughput,
// and a longer soak run than the test's, its findings reported as an error.

#include <benchmark/benchmark.h>

#include "../tests/rows/soak_games.h"

namespace molvex {
namespace {

void ReportViolations(benchmark::State& state, const testing::SoakGames& soak) {
  if (soak.violations.empty()) return;
  state.SkipWithError(soak.violations.front().c_str());
}

// One game per iteration, every piece dropped at once.
void BM_QuickDropGames(benchmark::State& state) {
  testing::SoakGames soak(1, true);
  for (auto _ : state) soak.PlayOne();
  state.counters["games_per_s"] = benchmark::Counter(soak.games, benchmark::Counter::kIsRate);
  state.counters["pieces_per_game"] = static_cast<double>(soak.pieces) / soak.games;
  ReportViolations(state, soak);
}
BENCHMARK(BM_QuickDropGames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bigger soak: thousands of games with random settings and keys.
void BM_RandomGamesSoak(benchmark::State& state) {
  testing::SoakGames soak(static_cast<uint32_t>(state.range(0)), false);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) soak.PlayOne();
  }
  state.counters["games"] = soak.games;
  state.counters["games_per_s"] = benchmark::Counter(soak.games, benchmark::Counter::kIsRate);
  state.counters["pieces"] = soak.pieces;
  for (std::size_t rows = 1; rows <= 4; ++rows) {
    state.counters["landings_" + std::to_string(rows) + "_rows"] = soak.landingsByRows[rows];
  }
  ReportViolations(state, soak);
}
BENCHMARK(BM_RandomGamesSoak)->Arg(7)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace molvex
