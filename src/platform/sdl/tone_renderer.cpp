#include "platform/sdl/tone_renderer.h"

#include <cstdlib>

namespace molvex {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
// Beyond this the audio device has lost time (a stall, a suspended device):
// start afresh rather than play a backlog.
constexpr int64_t kResyncMicros = 100000;
// Callbacks come a few milliseconds early or late, and a device's sample
// rate is a little off the clock's. Within these bounds the timeline is left
// alone, so tones keep their exact lengths: it may fall behind the clock
// (more latency) by kBehindMicros, or gain on it by kAheadMicros, which the
// latency's margin covers. Falling behind only adds latency; SDL's disk
// writer, used to measure the output, takes its samples about 1% slower than
// real time and stays within this bound for several seconds.
constexpr int64_t kBehindMicros = 50000;
constexpr int64_t kAheadMicros = 5000;
// Beyond them the anchor follows the clock by this fraction of the excess per
// block, which spreads the difference thinly over the output.
constexpr int64_t kFollowDivisor = 8;

}  // namespace

ToneRenderer::ToneRenderer(int sampleRate, int16_t amplitude, uint64_t latencyMicros)
    : sampleRate(sampleRate), amplitude(amplitude), latencyMicros(latencyMicros) {}

void ToneRenderer::Push(const ToneChange& change) { pending.push_back(change); }

int64_t ToneRenderer::SampleOfTime(uint64_t micros) const {
  const int64_t offset = static_cast<int64_t>(micros) - originMicros;
  if (offset <= 0) return 0;
  return (offset * sampleRate + kMicrosPerSecond - 1) / kMicrosPerSecond;
}

void ToneRenderer::FollowClock(uint64_t nowMicros) {
  const int64_t target = static_cast<int64_t>(nowMicros) - static_cast<int64_t>(latencyMicros);
  const int64_t blockStart = originMicros + samplesDone * kMicrosPerSecond / sampleRate;
  const int64_t error = target - blockStart;
  if (!anchored || std::llabs(error) > kResyncMicros) {
    originMicros = target - samplesDone * kMicrosPerSecond / sampleRate;
    anchored = true;
    return;
  }
  if (error > kBehindMicros) originMicros += (error - kBehindMicros) / kFollowDivisor;
  if (error < -kAheadMicros) originMicros += (error + kAheadMicros) / kFollowDivisor;
}

void ToneRenderer::Render(int16_t* out, int count, uint64_t nowMicros) {
  FollowClock(nowMicros);
  const int64_t blockEnd = samplesDone + count;
  int done = 0;
  while (done < count) {
    int64_t runEnd = blockEnd;
    if (!pending.empty()) {
      const int64_t changeAt = SampleOfTime(pending.front().micros);
      if (changeAt <= samplesDone + done) {
        hz = pending.front().hz;
        pending.pop_front();
        continue;
      }
      if (changeAt < runEnd) runEnd = changeAt;
    }
    const int length = static_cast<int>(runEnd - (samplesDone + done));
    RenderRun(out + done, length);
    done += length;
  }
  samplesDone = blockEnd;
}

void ToneRenderer::RenderRun(int16_t* out, int count) {
  if (hz == 0) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    // A tone after silence starts at the beginning of a period. A change of
    // pitch, even through a stop that lasted no time, keeps the phase, so
    // the wave has no glitch.
    if (count > 0) phase = 0;
    return;
  }
  const double step = static_cast<double>(hz) / sampleRate;
  for (int i = 0; i < count; ++i) {
    out[i] = phase < 0.5 ? amplitude : static_cast<int16_t>(-amplitude);
    phase += step;
    if (phase >= 1.0) phase -= static_cast<int>(phase);
  }
}

}  // namespace molvex
