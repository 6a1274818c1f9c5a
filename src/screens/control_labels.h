#pragma once

// The action labels of the Set Controls screen, with the dot leaders that make
// them end near the key column.

#include <array>
#include <string_view>

namespace molvex {

inline constexpr std::array<std::string_view, 7> kControlLabels = {
    "Move Left...........................",
    "Move Right........................",
    "Rotate C-Clockwise.......",
    "Rotate Clockwise............",
    "Quick Drop........................",
    "Slow Drop..........................",
    "Toggle Next.......................",
};

}  // namespace molvex
