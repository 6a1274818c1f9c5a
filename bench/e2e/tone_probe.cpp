// Plays the game's sounds through the real SDL backend, with the same
// StartTone/DelayMs/StopTone calls the game makes, so that the audio output
// can be measured (run it with SDL's disk audio driver; see tone_timing.sh).
//
// Order, with 30 ms of silence between the parts:
//   1. the lock sound's four tones one by one, each alone:
//      1800 Hz 1 ms, 1000 Hz 1 ms, 300 Hz 2 ms, 600 Hz 2 ms;
//   2. the lock sound as the game plays it, the four tones back to back;
//   3. the level-up tune: for k = 1..20, 700+4k Hz 18 ms, 100+10k Hz 18 ms;
//   4. 1000 Hz held for 500 ms;
//   5. the lock sound 20 times, each right after a page flip, so that the
//      screen refreshes (and their presents) fall inside the sound, at a
//      different moment each time (11 ms of silence between them).

#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using molvex::GraphicsDevice;
using molvex::SdlPlatform;

constexpr int kLock[4][2] = {{1800, 1}, {1000, 1}, {300, 2}, {600, 2}};

void Tone(SdlPlatform& platform, int hz, int ms) {
  platform.StartTone(static_cast<uint16_t>(hz));
  platform.DelayMs(static_cast<uint16_t>(ms));
}

void Gap(SdlPlatform& platform) {
  platform.StopTone();
  platform.DelayMs(30);
}

// A changed picture on the hidden page, then shown: the next refresh has a
// frame to present.
void Flip(SdlPlatform& platform, GraphicsDevice& gfx, int colour) {
  const int hidden = 1 - gfx.VisualPage();
  gfx.SetActivePage(hidden);
  gfx.SetFillStyle(molvex::SolidFill, colour);
  gfx.Bar(100, 100, 540, 250);
  platform.BeforeFlip();
  gfx.SetVisualPage(hidden);
  platform.AfterFlip();
}

void PlayAll(SdlPlatform& platform, GraphicsDevice& gfx) {
  // Let the audio device settle before the first tone.
  platform.DelayMs(200);
  for (const auto& tone : kLock) {
    Tone(platform, tone[0], tone[1]);
    Gap(platform);
  }
  for (const auto& tone : kLock) Tone(platform, tone[0], tone[1]);
  Gap(platform);
  for (int k = 1; k <= 20; ++k) {
    Tone(platform, 700 + 4 * k, 18);
    Tone(platform, 100 + 10 * k, 18);
    platform.StopTone();
  }
  Gap(platform);
  Tone(platform, 1000, 500);
  Gap(platform);
  for (int k = 0; k < 20; ++k) {
    Flip(platform, gfx, 1 + k % 15);
    for (const auto& tone : kLock) Tone(platform, tone[0], tone[1]);
    platform.StopTone();
    platform.DelayMs(11);
  }
  Gap(platform);
  // The device renders a latency behind the clock: give it time to catch up.
  platform.DelayMs(200);
}

}  // namespace

int main() {
  molvex::GraphicsDevice gfx;
  SdlPlatform platform(gfx);
  std::string error;
  if (!platform.InitGraph(error)) {
    std::fprintf(stderr, "tone_probe: %s\n", error.c_str());
    return 1;
  }
  gfx.SetGraphMode();
  PlayAll(platform, gfx);
  platform.CloseGraph();
  return 0;
}
