// Checking a replay in virtual time: the five-minute game of the corpus
// read, played back on a fresh headless program and compared at each of
// its checkpoints, as molvex-headless --replay does.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "replay/replay_format.h"
#include "replay/replay_playback.h"
#include "replay/replaying_platform.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// keepPictures: whether each present is copied for screenshots at set
// times (--shot); without, as the runner checks a replay by default.
void CheckFiveMinuteReplay(benchmark::State& state, bool keepPictures) {
  const std::string bytes = ReadFile(MOLVEX_SOURCE_DIR "/tests/replays/five-minutes.mlr");
  for (auto _ : state) {
    molvex::Replay replay;
    std::string error;
    if (!molvex::DecodeReplay(bytes, replay, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    molvex::GraphicsDevice gfx;
    molvex::HeadlessPlatform platform(gfx, replay.start.hundredthsOfDay * 10);
    if (!keepPictures) platform.KeepNoPictures();
    molvex::ReplayingPlatform replaying(platform, replay, false);
    molvex::Program program(replaying, gfx);
    const molvex::PlaybackResult result = molvex::PlayBackReplay(program, replaying, replay);
    if (result.outcome != molvex::PlaybackResult::Outcome::Matched) {
      state.SkipWithError(result.problem.c_str());
      return;
    }
    benchmark::DoNotOptimize(result.score);
  }
  state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
void BM_CheckFiveMinuteReplay(benchmark::State& state) { CheckFiveMinuteReplay(state, false); }
BENCHMARK(BM_CheckFiveMinuteReplay)->Unit(benchmark::kMillisecond);

void BM_CheckFiveMinuteReplayKeepingPictures(benchmark::State& state) {
  CheckFiveMinuteReplay(state, true);
}
BENCHMARK(BM_CheckFiveMinuteReplayKeepingPictures)->Unit(benchmark::kMillisecond);

}  // namespace
