/*
 * Loads a replay, plays it back and turns the outcome into an exit status. The Program runs on a
 * ReplayingPlatform wrapped around the real platform, while the end picture, the console line and
 * the errors go to the real one directly.
 */
#include "shell/watch_replay.h"

#include <iomanip>
#include <sstream>

#include "program.h"
#include "replay/replay_file.h"
#include "replay/replay_playback.h"
#include "replay/replaying_platform.h"

namespace molvex {

namespace {

constexpr uint64_t kEndPictureMicros = 3000000;

// Keys already waiting are discarded first, so only a key arriving after the end cuts the picture
// short. That key is seen but not read.
void HoldEndPicture(PlatformCore& platform) {
  platform.StopTone();
  DiscardWaitingKeys(platform);
  const uint64_t end = platform.MonotonicMicros() + kEndPictureMicros;
  while (platform.MonotonicMicros() < end) {
    if (platform.KeyAvailable()) return;
  }
}

std::string ReplayCheckLine(const PlaybackResult& result, uint32_t checkpoints) {
  std::ostringstream line;
  line << OutcomeName(result.outcome) << ' ' << result.checkpointsMatched << " of " << checkpoints
       << " checkpoints; score " << result.score << ", lines " << result.lines << ", level "
       << result.level << ", height " << result.height << "; rows at once";
  for (const uint32_t count : result.rowsAtOnce) line << ' ' << count;
  // The time is in hundredths of a second: 21880 prints as 218.80. The fill keeps a remainder of 5
  // as "05".
  line << "; at " << result.time / 100 << '.' << std::setw(2) << std::setfill('0')
       << result.time % 100 << " s";
  return line.str();
}

}  // namespace

int WatchReplayFile(const std::string& path, PlatformCore& platform, GraphicsDevice& gfx,
                    bool viewer) {
  Replay replay;
  std::string error;
  if (!LoadReplayFile(path, replay, error)) {
    platform.WriteErrorText("molvex: cannot play the replay " + path + ": " + error + "\n");
    return 1;
  }
  ReplayingPlatform replaying(platform, replay, viewer);
  Program program(replaying, gfx);
  PlaybackResult result;
  try {
    result = PlayBackReplay(program, replaying, replay);
    if (viewer && result.outcome != PlaybackResult::Outcome::Stopped) HoldEndPicture(platform);
  } catch (const QuitRequest&) {
    // A quit during playback throws before result is assigned, so the outcome is set here; Stopped
    // then ends with status 0.
    result.outcome = PlaybackResult::Outcome::Stopped;
  }
  platform.StopTone();
  platform.CloseGraph();
  if (!viewer) platform.WriteConsoleText(ReplayCheckLine(result, replay.end.checkpoints), true);
  if (result.outcome == PlaybackResult::Outcome::Mismatched ||
      result.outcome == PlaybackResult::Outcome::Diverged) {
    platform.WriteErrorText("molvex: the replay " + path +
                            " did not play as recorded: " + result.problem + "\n");
    return 1;
  }
  return 0;
}

}  // namespace molvex
