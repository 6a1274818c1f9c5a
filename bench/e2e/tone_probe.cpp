// Plays the game's sounds through the real SDL backend with the game's own
// routines, so that the audio output can be measured (run it with SDL's disk
// audio driver; see tone_timing.sh). Built on the instrumented backend, it
// prints every tone change it asks for as "trace tone <us> <hz>".
//
// Order, with 30 ms of silence between the parts:
//   1. the lock sound;
//   2. the level-up tune;
//   3. 1000 Hz held for 500 ms;
//   4. the row sweep;
//   5. the lock sound 20 times, each right after a page flip, so that the
//      screen refreshes (and their presents) fall inside the sound, at a
//      different moment each time (11 ms of silence between them);
//   6. the sweep right after a flip;
//   7. after a second of silence (the backend closes its audio device), the
//      lock sound and the level-up tune, the first tones of a device opened
//      again.

#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/sdl/sdl_platform.h"
#include "play/play_sounds.h"
#include "rows/row_sounds.h"

namespace {

using molvex::GraphicsDevice;
using molvex::SdlPlatform;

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
  molvex::PlayLockSound(platform);
  Gap(platform);
  molvex::PlayLevelUpTune(platform);
  Gap(platform);
  platform.StartTone(1000);
  platform.DelayMs(500);
  Gap(platform);
  molvex::PlaySweep(platform);
  Gap(platform);
  for (int k = 0; k < 20; ++k) {
    Flip(platform, gfx, 1 + k % 15);
    molvex::PlayLockSound(platform);
    platform.DelayMs(11);
  }
  Gap(platform);
  Flip(platform, gfx, 3);
  molvex::PlaySweep(platform);
  Gap(platform);
  platform.DelayMs(1000);
  molvex::PlayLockSound(platform);
  Gap(platform);
  molvex::PlayLevelUpTune(platform);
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
