#pragma once

// Plays a replay on a fresh program: the records it starts from are put
// back, the display opened as at start-up, and the game played through the
// replaying platform, its state compared at every checkpoint.

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_format.h"

namespace molvex {

struct Program;
class ReplayingPlatform;

struct PlaybackResult {
  enum class Outcome {
    Matched,     // played to its end, every checkpoint and the final state matched
    Mismatched,  // a checkpoint or the final state differs
    Diverged,    // the game asked for what the replay does not hold there
    Stopped,     // the viewer ended it
  } outcome = Outcome::Matched;
  uint32_t checkpointsMatched = 0;
  // The first checkpoint that differed (1 = after the first piece), 0 for none.
  uint32_t firstDifference = 0;
  // Hundredths since Start Game where playback stood when it ended.
  uint32_t time = 0;
  std::string problem;
  int32_t score = 0;
  int lines = 0;
  int level = 0;
  int height = 0;
  // How many pieces cleared 1, 2, 3, 4 (and more) rows at once, as played.
  std::vector<uint32_t> rowsAtOnce = std::vector<uint32_t>(4, 0);
};

// program must run on platform, which answers from replay. Throws
// ProgramExit when the display cannot be opened, as start-up does.
PlaybackResult PlayBackReplay(Program& program, ReplayingPlatform& platform, const Replay& replay);

const char* OutcomeName(PlaybackResult::Outcome outcome);

}  // namespace molvex
