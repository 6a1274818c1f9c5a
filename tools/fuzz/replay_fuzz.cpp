// libFuzzer target: a replay is data from strangers. Every input is read;
// one that is accepted must encode back to the same replay, and must play
// back in virtual time without a crash or a hang, whatever it holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "replay/replay_format.h"
#include "replay/replay_playback.h"
#include "replay/replaying_platform.h"

namespace {

bool SameReplay(const molvex::Replay& a, const molvex::Replay& b) {
  return a.programVersion == b.programVersion && a.start == b.start && a.events == b.events &&
         a.end == b.end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  molvex::Replay replay;
  std::string error;
  if (!molvex::DecodeReplay(bytes, replay, error)) return 0;
  molvex::Replay again;
  if (!molvex::DecodeReplay(molvex::EncodeReplay(replay), again, error) ||
      !SameReplay(replay, again)) {
    std::abort();
  }
  molvex::GraphicsDevice gfx;
  molvex::HeadlessPlatform platform(gfx, replay.start.hundredthsOfDay * 10);
  molvex::ReplayingPlatform replaying(platform, replay, false);
  molvex::Program program(replaying, gfx);
  platform.SetStopAtMicros((uint64_t{replay.end.hundredths} * 10 + 600000) * 2000);
  try {
    molvex::PlayBackReplay(program, replaying, replay);
  } catch (const molvex::RunStopped&) {
  }
  return 0;
}
