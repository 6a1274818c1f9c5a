#pragma once

// The speaker as a square wave. Every tone change carries the time it was
// asked for, and the renderer plays it a fixed latency later, so a tone
// lasts as long as the game held it whatever the audio buffers' size or the
// moments the device asks for them.
//
// Within a sound (from a tone that follows silence up to the next silence)
// every change lands at exactly its distance in time from the sound's first
// change, counted in samples. Only a tone that starts after silence is
// placed by the device's own clock, so where the device's pace and the
// clock drift apart the difference goes into the silences between sounds.

#include <cstdint>
#include <deque>
#include <optional>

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
  // block starts about latencyMicros before it.
  void Render(int16_t* out, int count, uint64_t nowMicros);
  // The device's stream was interrupted (closed and opened again): the
  // next block starts a new timeline, and changes still waiting are placed
  // on it.
  void Restart();

  uint16_t SoundingHz() const { return hz; }
  // Nothing sounds and nothing is waiting to sound.
  bool Idle() const { return hz == 0 && pending.empty(); }

 private:
  void FollowDevice(uint64_t nowMicros);
  int64_t DeviceSample(uint64_t micros) const;
  int64_t PlaceChange(const ToneChange& change, int64_t renderAt);
  void RenderRun(int16_t* out, int count);

  int sampleRate;
  int16_t amplitude;
  uint64_t latencyMicros;
  std::deque<ToneChange> pending;
  // The sample where the front change of pending plays, once placed.
  std::optional<int64_t> frontSample;

  // The clock time that sample 0 stands for by the device's pace, a slow
  // average over the blocks.
  bool deviceKnown = false;
  int64_t deviceOriginMicros = 0;
  int64_t samplesDone = 0;

  // The current sound's timeline: the sample and the time of its first
  // change, and the time of the last change placed.
  bool anchored = false;
  int64_t anchorSample = 0;
  uint64_t anchorMicros = 0;
  uint64_t lastChangeMicros = 0;
  int64_t lastChangeSample = 0;

  uint16_t hz = 0;
  double phase = 0;  // in periods, 0..1
};

}  // namespace molvex
