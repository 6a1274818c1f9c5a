#include "platform/sdl/tone_renderer.h"

#include <algorithm>
#include <cstdlib>

namespace molvex {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
// Beyond this the audio device has lost time (a stall, a suspended device):
// start afresh rather than play a backlog.
constexpr int64_t kResyncMicros = 100000;
// Callbacks come a few milliseconds early or late; the device's pace is
// taken as a slow average, this fraction of each block's difference.
constexpr int64_t kFollowDivisor = 16;
// A stop shorter than this is no silence between sounds but a change of
// pitch (the level-up tune stops and starts again at once): the sound goes on.
constexpr uint64_t kMinSilenceMicros = 1000;
// A stop and a restart closer than this are the game's way of changing the
// pitch (its own work in between takes microseconds): they share a sample,
// so the sound is never cut by a stray sample of silence.
constexpr uint64_t kRestartMicros = 100;

// Samples in a span of time, to the nearest sample.
int64_t SamplesIn(int64_t micros, int sampleRate) {
  const int64_t scaled = micros * sampleRate;
  const int64_t half = kMicrosPerSecond / 2;
  return scaled >= 0 ? (scaled + half) / kMicrosPerSecond : -((half - scaled) / kMicrosPerSecond);
}

}  // namespace

ToneRenderer::ToneRenderer(int sampleRate, int16_t amplitude, uint64_t latencyMicros)
    : sampleRate(sampleRate), amplitude(amplitude), latencyMicros(latencyMicros) {}

void ToneRenderer::Push(const ToneChange& change) { pending.push_back(change); }

void ToneRenderer::Restart() {
  deviceKnown = false;
  anchored = false;
  frontSample.reset();
}

void ToneRenderer::FollowDevice(uint64_t nowMicros) {
  // This block's first sample stands for the clock a latency ago.
  const int64_t origin = static_cast<int64_t>(nowMicros) - static_cast<int64_t>(latencyMicros) -
                         samplesDone * kMicrosPerSecond / sampleRate;
  if (!deviceKnown || std::llabs(origin - deviceOriginMicros) > kResyncMicros) {
    deviceOriginMicros = origin;
    deviceKnown = true;
    anchored = false;
    return;
  }
  deviceOriginMicros += (origin - deviceOriginMicros) / kFollowDivisor;
}

int64_t ToneRenderer::DeviceSample(uint64_t micros) const {
  return SamplesIn(static_cast<int64_t>(micros) - deviceOriginMicros, sampleRate);
}

int64_t ToneRenderer::PlaceChange(const ToneChange& change, int64_t renderAt) {
  const int64_t device = DeviceSample(change.micros);
  int64_t at = device;
  bool anchor = true;
  if (anchored) {
    const int64_t exact =
        anchorSample + SamplesIn(static_cast<int64_t>(change.micros - anchorMicros), sampleRate);
    const bool startsSound = hz == 0 && change.hz != 0;
    const uint64_t gap = change.micros - lastChangeMicros;
    if (startsSound && gap >= kMinSilenceMicros) {
      // The silence before a sound takes up the drift, but keeps at least
      // half its length.
      at = std::max(device, lastChangeSample + (exact - lastChangeSample) / 2);
    } else if (std::llabs(exact - device) <= SamplesIn(kResyncMicros, sampleRate)) {
      at = startsSound && gap < kRestartMicros ? lastChangeSample : exact;
      anchor = false;
    }
  }
  // A change that comes too late for its place sounds at once.
  at = std::max(at, renderAt);
  if (anchor) {
    anchored = true;
    anchorSample = at;
    anchorMicros = change.micros;
  }
  lastChangeMicros = change.micros;
  lastChangeSample = at;
  return at;
}

void ToneRenderer::Render(int16_t* out, int count, uint64_t nowMicros) {
  FollowDevice(nowMicros);
  const int64_t blockEnd = samplesDone + count;
  int done = 0;
  while (done < count) {
    const int64_t at = samplesDone + done;
    int64_t runEnd = blockEnd;
    if (!pending.empty()) {
      if (!frontSample) frontSample = PlaceChange(pending.front(), at);
      if (*frontSample <= at) {
        hz = pending.front().hz;
        pending.pop_front();
        frontSample.reset();
        continue;
      }
      runEnd = std::min(runEnd, *frontSample);
    }
    const int length = static_cast<int>(runEnd - at);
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
