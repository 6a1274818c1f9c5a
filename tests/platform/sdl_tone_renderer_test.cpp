#include <gtest/gtest.h>

#include <cstdint>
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
  // Gaps keep their lengths too: 9.5 ms from the first start to the second.
  EXPECT_NEAR(segments[1].start - segments[0].start, 456, 1);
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

TEST(ToneRenderer, SoundsNothingWithoutTones) {
  ToneRenderer renderer(kRate, kAmplitude, kLatency);
  const std::vector<int16_t> samples = RenderBlocks(renderer, 0, 3);
  EXPECT_TRUE(Segments(samples).empty());
}

}  // namespace
}  // namespace molvex
