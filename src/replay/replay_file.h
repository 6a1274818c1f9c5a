#pragma once

#include <string>

#include "replay/replay_format.h"

namespace molvex {

// Reads and checks a replay file named by the player. Only a regular file
// is read (a FIFO or a device under the name is refused, never waited on),
// and nothing is written. On failure returns false with the reason.
bool LoadReplayFile(const std::string& path, Replay& replay, std::string& error);

}  // namespace molvex
