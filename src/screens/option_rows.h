#pragma once

// The seven rows of the Game Options screen, in screen and file order.

#include <array>
#include <cstdint>
#include <string_view>

#include "settings/settings.h"

namespace molvex {

struct OptionRow {
  std::string_view label;
  int8_t Settings::*field;
  // Values run 0..count-1 and wrap around when stepped.
  int count;
  // Text of each value; empty for an option shown as its number.
  std::array<std::string_view, 6> texts;
};

constexpr int kOptionRowCount = 7;

inline constexpr std::array<OptionRow, kOptionRowCount> kOptionRows = {{
    {"Game Type", &Settings::gameType, 2, {"Standard", "Extended"}},
    {"Piece Type", &Settings::pieceType, 2, {"Solid", "Segmented"}},
    {"Piece Colors",
     &Settings::pieceColours,
     6,
     {"Changing", "Levels 0,1", "Levels 2,3", "Levels 4,5", "Levels 6,7", "Levels 8,9"}},
    {"Background Type", &Settings::backgroundType, 2, {"Open", "Closed"}},
    {"Background Pattern", &Settings::backgroundPattern, 4, {"None", "Lines", "Circles", "Moire"}},
    {"Piece Lock Delay", &Settings::lockDelay, 51, {}},
    {"Sound", &Settings::soundOn, 2, {"Off", "On"}},
}};

}  // namespace molvex
