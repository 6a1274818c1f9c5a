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
// paced false checks the replay as fast as the game's own waits allow, and
// keeps no last picture (the browser's tests).
int WatchReplayFile(const std::string& path, PlatformCore& platform, GraphicsDevice& gfx,
                    bool paced = true);

}  // namespace molvex
