#pragma once

// The speaker as a square wave. Every tone change carries the time it was
// asked for, and the renderer plays it a fixed latency later at the sample
// for that time, so a tone lasts as long as the game held it whatever the
// audio buffers' size.

#include <cstdint>
#include <deque>

namespace molvex {

struct ToneChange {
  uint64_t micros;  // clock time of the request
  uint16_t hz;      // 0 for silence
};

class ToneRenderer {
 public:
  // latencyMicros must cover one audio buffer and the jitter of the calls.
  ToneRenderer(int sampleRate, int16_t amplitude, uint64_t latencyMicros);

  // Changes must come in time order.
  void Push(const ToneChange& change);
  // Fills the next count samples. nowMicros is the clock at the call: the
  // block starts latencyMicros before it.
  void Render(int16_t* out, int count, uint64_t nowMicros);

  uint16_t SoundingHz() const { return hz; }

 private:
  int64_t SampleOfTime(uint64_t micros) const;
  void FollowClock(uint64_t nowMicros);
  void RenderRun(int16_t* out, int count);

  int sampleRate;
  int16_t amplitude;
  uint64_t latencyMicros;
  std::deque<ToneChange> pending;
  bool anchored = false;
  // The clock time that sample 0 stands for, and samples rendered so far.
  int64_t originMicros = 0;
  int64_t samplesDone = 0;
  uint16_t hz = 0;
  double phase = 0;  // in periods, 0..1
};

}  // namespace molvex
