#pragma once

// The action labels of the Set Controls screen: each action's name with the
// dot leader that makes it end near the key column.

#include <array>
#include <cstddef>
#include <string>

#include "settings/key_bindings.h"

namespace molvex {

inline constexpr std::array<std::size_t, KeyBindings::kCount> kControlLeaderDots{27, 24, 7, 12,
                                                                                 24, 26, 23};

// Slot 0..6.
inline std::string ControlLabel(std::size_t slot) {
  return kPlayActionNames[slot] + std::string(kControlLeaderDots[slot], '.');
}

}  // namespace molvex
