#include "shell/watch_replay.h"

#include "program.h"
#include "replay/replay_file.h"
#include "replay/replay_playback.h"
#include "replay/replaying_platform.h"

namespace molvex {

namespace {

constexpr uint64_t kEndPictureMicros = 3000000;

void HoldEndPicture(PlatformCore& platform) {
  platform.StopTone();
  DiscardWaitingKeys(platform);
  const uint64_t end = platform.MonotonicMicros() + kEndPictureMicros;
  while (platform.MonotonicMicros() < end) {
    if (platform.KeyAvailable()) return;
  }
}

}  // namespace

int WatchReplayFile(const std::string& path, PlatformCore& platform, GraphicsDevice& gfx,
                    bool paced) {
  Replay replay;
  std::string error;
  if (!LoadReplayFile(path, replay, error)) {
    platform.WriteErrorText("molvex: cannot play the replay " + path + ": " + error + "\n");
    return 1;
  }
  ReplayingPlatform replaying(platform, replay, paced, paced);
  Program program(replaying, gfx);
  PlaybackResult result;
  try {
    result = PlayBackReplay(program, replaying, replay);
    if (paced && result.outcome != PlaybackResult::Outcome::Stopped) HoldEndPicture(platform);
  } catch (const QuitRequest&) {
    result.outcome = PlaybackResult::Outcome::Stopped;
  }
  platform.StopTone();
  platform.CloseGraph();
  if (result.outcome == PlaybackResult::Outcome::Mismatched ||
      result.outcome == PlaybackResult::Outcome::Diverged) {
    platform.WriteErrorText("molvex: the replay " + path +
                            " did not play as recorded: " + result.problem + "\n");
    return 1;
  }
  return 0;
}

}  // namespace molvex
