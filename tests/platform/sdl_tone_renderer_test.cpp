#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/tone_renderer.h"

namespace molvex {
namespace {

constexpr int kRate = 48000;
constexpr int16_t kAmplitude = 3000;
constexpr uint64_t kLatency = 20000;
constexpr int kBlock = 480;  // 10 ms

struct Segment {
  int start;   // first sample
  int length;  // samples
  int edges;   // sign changes inside the segment
};

// Runs of sound between silences, with the sign changes in each.
std::vector<Segment> Segments(const std::vector<int16_t>& samples) {
  std::vector<Segment> segments;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[i] == 0) continue;
    const bool continues = !segments.empty() && i > 0 && samples[i - 1] != 0;
    if (!continues) segments.push_back({i, 0, 0});
    Segment& segment = segments.back();
    if (segment.length > 0 && (samples[i] > 0) != (samples[i - 1] > 0)) ++segment.edges;
    ++segment.length;
  }
  return segments;
}

// Renders blocks whose callbacks come at startMicros + k * block duration,
// shifted by jitter[k % jitter.size()] microseconds.
std::vector<int16_t> RenderBlocks(ToneRenderer& renderer, uint64_t startMicros, int blocks,
                                  const std::vector<int64_t>& jitter = {0}) {
  std::vector<int16_t> samples(static_cast<size_t>(blocks) * kBlock);
  for (int k = 0; k < blocks; ++k) {
    const uint64_t at = startMicros + static_cast<uint64_t>(k) * 10000 + jitter[k % jitter.size()];
    renderer.Render(samples.data() + static_cast<size_t>(k) * kBlock, kBlock, at);
  }
  return samples;
}

TEST(ToneRenderer, PlaysEachToneForTheTimeItWasHeld) {
  ToneRenderer renderer(kRate, kAmplitude, kLatency);
  // Tones asked for at 100 ms, each followed by a gap of silence, spread so
  // that some cross a block boundary: 1 ms, 2 ms, 18 ms and 720 ms.
  const uint64_t t0 = 100000;
  const struct {
    uint64_t at, length;
    uint16_t hz;
  } tones[] = {{t0, 1000, 1800},
               {t0 + 9500, 2000, 300},
               {t0 + 30000, 18000, 704},
               {t0 + 60000, 720000, 1000}};
  for (const auto& tone : tones) {
    renderer.Push({tone.at, tone.hz});
    renderer.Push({tone.at + tone.length, 0});
  }
  // Callbacks jitter by up to 4 ms around their ideal times.
  const std::vector<Segment> segments =
      Segments(RenderBlocks(renderer, t0, 100, {0, 3000, -2000, 4000, -4000, 1000}));

  ASSERT_EQ(segments.size(), 4u);
  const int expectedLengths[] = {48, 96, 864, 34560};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(segments[i].length, expectedLengths[i], 1) << i;
  }
  // Gaps keep their lengths too, but for what the device's pace takes up:
  // 9.5 ms from the first start to the second.
  EXPECT_NEAR(segments[1].start - segments[0].start, 456, 3);
  // 1000 Hz for 720 ms: 720 periods, two edges each.
  EXPECT_NEAR(segments[3].edges, 1439, 1);
  // The first tone starts a latency after it was asked for.
  EXPECT_NEAR(segments[0].start, static_cast<int>(kLatency * kRate / 1000000), 1);
}

TEST(ToneRenderer, ChangesPitchWithoutAGap) {
  ToneRenderer renderer(kRate, kAmplitude, kLatency);
  // Lock-sound shape: 1800, 1000, 300, 600 Hz for 1, 1, 2, 2 ms, no gaps.
  const uint64_t t0 = 50000;
  renderer.Push({t0, 1800});
  renderer.Push({t0 + 1000, 1000});
  renderer.Push({t0 + 2000, 300});
  renderer.Push({t0 + 4000, 600});
  renderer.Push({t0 + 6000, 0});
  const std::vector<int16_t> samples = RenderBlocks(renderer, t0, 6);
  const std::vector<Segment> segments = Segments(samples);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].length, 288);
  for (int16_t sample : samples) {
    ASSERT_TRUE(sample == 0 || sample == kAmplitude || sample == -kAmplitude);
  }
  EXPECT_EQ(renderer.SoundingHz(), 0);
}

TEST(ToneRenderer, KeepsTheLatencyBoundedOnADeviceWithItsOwnRate) {
  // The device takes 480 samples (10 ms) every blockMicros of clock time.
  // After 20 s a 100 ms tone still starts within the latency and the
  // tolerances of its request, and lasts 100 ms give or take the device's
  // rate error.
  for (uint64_t blockMicros : {9900u, 10000u, 10120u}) {
    ToneRenderer renderer(kRate, kAmplitude, kLatency);
    std::vector<int16_t> block(kBlock);
    uint64_t now = 0;
    for (int k = 0; k < 2000; ++k, now += blockMicros) renderer.Render(block.data(), kBlock, now);
    renderer.Push({now + 1000, 1000});
    renderer.Push({now + 101000, 0});
    std::vector<int16_t> samples;
    for (int k = 0; k < 40; ++k, now += blockMicros) {
      renderer.Render(block.data(), kBlock, now);
      samples.insert(samples.end(), block.begin(), block.end());
    }
    const std::vector<Segment> segments = Segments(samples);
    ASSERT_EQ(segments.size(), 1u) << blockMicros;
    EXPECT_NEAR(segments[0].length, 4800, 60) << blockMicros;
    const double startMicros = segments[0].start * 1e6 / kRate;
    EXPECT_GE(startMicros, 1000 + kLatency - 7000.0) << blockMicros;
    EXPECT_LE(startMicros, 1000 + kLatency + 53000.0) << blockMicros;
  }
}

TEST(ToneRenderer, RestartsItsTimelineAfterTheDeviceStalls) {
  ToneRenderer renderer(kRate, kAmplitude, kLatency);
  std::vector<int16_t> block(kBlock);
  renderer.Render(block.data(), kBlock, 0);
  // The device stops calling for two seconds; a tone asked for meanwhile
  // still starts a latency after its request, not after a backlog.
  const uint64_t stallEnd = 2000000;
  renderer.Push({stallEnd + 5000, 500});
  renderer.Push({stallEnd + 8000, 0});
  const std::vector<Segment> segments = Segments(RenderBlocks(renderer, stallEnd, 4));
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_NEAR(segments[0].start, static_cast<int>((5000 + kLatency) * kRate / 1000000), 1);
  EXPECT_NEAR(segments[0].length, 144, 1);
}

// A sound as the game plays it: tones back to back, each a number of
// microseconds long, then a stop.
struct Tone {
  uint16_t hz;
  uint64_t micros;
};
using Sound = std::vector<Tone>;

Sound LockSound() { return {{1800, 1000}, {1000, 1000}, {300, 2000}, {600, 2000}}; }

Sound KnockOut() {
  Sound sound;
  for (int i = 1; i <= 15; ++i) sound.push_back({static_cast<uint16_t>(100 - i), 1000});
  return sound;
}

// The row sweep: tones of 18 Hz or less never reach the renderer, so the
// tone before them sounds on.
Sound Sweep() {
  Sound sound;
  for (int f = 51; f <= 151; ++f) {
    for (int hz : {f - 50, 152 - f, 30}) {
      if (hz <= 18) {
        if (!sound.empty()) sound.back().micros += 1000;
      } else {
        sound.push_back({static_cast<uint16_t>(hz), 1000});
      }
    }
  }
  return sound;
}

// Stops after every pair of tones that last no time: one sound.
Sound LevelUpTune() {
  Sound sound;
  for (int k = 1; k <= 20; ++k) {
    sound.push_back({static_cast<uint16_t>(700 + 4 * k), 18000});
    sound.push_back({static_cast<uint16_t>(100 + 10 * k), 18000});
  }
  return sound;
}

struct Planned {
  Sound sound;
  uint64_t startMicros;
};

// About 21 s of the game's sounds with silences of 30, 11, 30 and 200 ms,
// each round shifted by an odd number of microseconds so that the changes
// fall at every place in a block.
std::vector<Planned> Plan(uint64_t t0) {
  const struct {
    Sound sound;
    uint64_t silenceAfter;
  } round[] = {
      {LockSound(), 30000}, {KnockOut(), 11000}, {Sweep(), 30000}, {LevelUpTune(), 200000}};
  std::vector<Planned> plan;
  uint64_t at = t0;
  for (int r = 0; r < 16; ++r) {
    for (const auto& part : round) {
      plan.push_back({part.sound, at});
      for (const Tone& tone : part.sound) at += tone.micros;
      at += part.silenceAfter;
    }
    at += 137;
  }
  return plan;
}

// The changes of a sound, with the 3 us a stop and a restart take in the game.
std::vector<ToneChange> Changes(const Planned& planned) {
  std::vector<ToneChange> changes;
  uint64_t at = planned.startMicros;
  for (size_t i = 0; i < planned.sound.size(); ++i) {
    const Tone& tone = planned.sound[i];
    const bool restarts = tone.micros == 18000 && i % 2 == 0 && i > 0;
    if (restarts) changes.push_back({at, 0});
    changes.push_back({at + (restarts ? 3 : 0), tone.hz});
    at += tone.micros;
  }
  changes.push_back({at, 0});
  return changes;
}

// The samples a sound must be from its first sample on: every tone starts
// at its time from the sound's start, to the nearest sample, and the wave
// keeps its phase across every change.
std::vector<int16_t> Expected(const Sound& sound) {
  std::vector<int16_t> samples;
  uint64_t at = 0;
  double phase = 0;
  for (const Tone& tone : sound) {
    const auto from = static_cast<int64_t>((at * kRate + 500000) / 1000000);
    at += tone.micros;
    const auto to = static_cast<int64_t>((at * kRate + 500000) / 1000000);
    for (int64_t i = from; i < to; ++i) {
      samples.push_back(phase < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude));
      phase += static_cast<double>(tone.hz) / kRate;
      if (phase >= 1.0) phase -= static_cast<int>(phase);
    }
  }
  return samples;
}

struct CallbackTiming {
  const char* name;
  uint64_t blockMicros;         // the device's pace: clock time per 480 samples
  std::vector<int64_t> jitter;  // added to the callbacks in turn
};

TEST(ToneRenderer, EverySoundIsSampleExactWhateverTheCallbackTiming) {
  const CallbackTiming timings[] = {
      {"regular", 10000, {0}},
      {"jittering by up to 4 ms", 10000, {0, 3000, -2000, 4000, -4000, 1000}},
      {"late after a flip, then two at once", 10000, {0, 0, 0, 8000, 0, 0, 0, 0, 0, 5000, 0}},
      {"1.5% slower than the clock (the disk writer)", 10150, {0, 400, 900, 0, 2500, 300}},
      {"1% faster than the clock", 9900, {0}},
  };
  constexpr uint64_t kDeviceLatency = 25000;
  for (const CallbackTiming& timing : timings) {
    SCOPED_TRACE(timing.name);
    ToneRenderer renderer(kRate, kAmplitude, kDeviceLatency);
    const std::vector<Planned> plan = Plan(100000);
    std::vector<ToneChange> changes;
    for (const Planned& planned : plan) {
      for (const ToneChange& change : Changes(planned)) changes.push_back(change);
    }
    // The game pushes each change when it happens, before the callbacks that
    // come after it.
    std::vector<int16_t> samples;
    std::vector<uint64_t> callbackAt;
    size_t pushed = 0;
    for (int k = 0; k < 2400; ++k) {
      const uint64_t now = static_cast<uint64_t>(k) * timing.blockMicros +
                           static_cast<uint64_t>(timing.jitter[k % timing.jitter.size()] + 5000);
      while (pushed < changes.size() && changes[pushed].micros <= now)
        renderer.Push(changes[pushed++]);
      callbackAt.push_back(now);
      samples.resize(samples.size() + kBlock);
      renderer.Render(samples.data() + samples.size() - kBlock, kBlock, now);
    }
    const std::vector<Segment> segments = Segments(samples);
    ASSERT_EQ(segments.size(), plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
      SCOPED_TRACE("sound " + std::to_string(i));
      const std::vector<int16_t> expected = Expected(plan[i].sound);
      ASSERT_EQ(segments[i].length, static_cast<int>(expected.size()));
      const std::vector<int16_t> got(samples.begin() + segments[i].start,
                                     samples.begin() + segments[i].start + segments[i].length);
      EXPECT_EQ(got, expected);
      // The sound is heard a latency after it was asked for, by the device's
      // pace, however far the device has drifted from the clock: the drift
      // went into the silences.
      const double heardAt = static_cast<double>(callbackAt[0]) +
                             segments[i].start * static_cast<double>(timing.blockMicros) / kBlock;
      EXPECT_NEAR(heardAt - static_cast<double>(plan[i].startMicros), kDeviceLatency, 5000.0);
    }
  }
}

TEST(ToneRenderer, StartsANewTimelineWhenTheDeviceIsOpenedAgain) {
  // The device is closed in silence and opened again for a tone; its first
  // callback comes soon after the tone was asked for. However short the
  // pause, the tone is heard a latency after its request and lasts its
  // length.
  for (uint64_t closedMicros : {20000u, 60000u, 500000u}) {
    ToneRenderer renderer(kRate, kAmplitude, kLatency);
    RenderBlocks(renderer, 0, 30);
    renderer.Restart();
    const uint64_t toneAt = 300000 + closedMicros;
    renderer.Push({toneAt, 1000});
    renderer.Push({toneAt + 6000, 0});
    // The first callback of the new stream, 1 ms after the request.
    const std::vector<Segment> segments = Segments(RenderBlocks(renderer, toneAt + 1000, 5));
    ASSERT_EQ(segments.size(), 1u) << closedMicros;
    EXPECT_NEAR(segments[0].start, static_cast<int>((kLatency - 1000) * kRate / 1000000), 1)
        << closedMicros;
    EXPECT_EQ(segments[0].length, 288) << closedMicros;
  }
}

TEST(ToneRenderer, SoundsNothingWithoutTones) {
  ToneRenderer renderer(kRate, kAmplitude, kLatency);
  const std::vector<int16_t> samples = RenderBlocks(renderer, 0, 3);
  EXPECT_TRUE(Segments(samples).empty());
}

}  // namespace
}  // namespace molvex
