#pragma once

// What one scripted run may ask for. Virtual time costs real time where the
// game polls its keys (a still screen's next to none) and every scripted key
// costs memory, so input from a file or a pipe is held to bounds far beyond
// any real use.

#include <cstddef>
#include <cstdint>

#include "platform/core/game_clock.h"

namespace molvex {

// The longest stop time, shot time, run command or +N wait, and all of one
// script's waits together: a day.
inline constexpr uint64_t kMaxRunMs = GameClock::kDayMs;
// All the virtual time of one --serve session: a week.
inline constexpr uint64_t kMaxSessionMs = 7 * kMaxRunMs;
// The largest key script, and the longest line of a --serve session.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

}  // namespace molvex
