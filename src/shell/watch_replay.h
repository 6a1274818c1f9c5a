#pragma once

// molvex --replay FILE: a recorded game played back in the window at its
// recorded pace, with its sounds; Space pauses, Esc ends it. The last
// picture stays a few seconds (a key ends it sooner), then the window goes.

#include <string>

namespace molvex {

class GraphicsDevice;
class PlatformCore;

// Returns the exit status: 0 when the replay played as recorded (or the
// viewer ended it), 1 when it could not be read or did not play as
// recorded, with the reason on the platform's error text.
// viewer false checks the replay (the browser's tests, on a platform in
// virtual time): no viewer keys, no last picture, and a line on the console
// with what the playback came to: "matched 34 of 34 checkpoints; score
// 1234, lines 12, level 5, height 0; rows at once 3 1 0 1; at 218.80 s".
int WatchReplayFile(const std::string& path, PlatformCore& platform, GraphicsDevice& gfx,
                    bool viewer = true);

}  // namespace molvex
