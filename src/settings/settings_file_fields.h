#pragma once

// The seven option lines of HIGH.MLV (lines 8..14): what a load accepts and
// what the program itself ever writes.

#include <array>
#include <cstdint>

#include "settings/settings.h"

namespace molvex {

struct SettingsFileField {
  const char* label;
  int8_t Settings::*field;
  int acceptedLow, acceptedHigh;
  int producedLow, producedHigh;
};

inline constexpr std::array<SettingsFileField, 7> kSettingsFileFields{{
    {"Game Type", &Settings::gameType, -1, 2, 0, 1},
    {"Piece Type", &Settings::pieceType, -1, 2, 0, 1},
    {"Piece Colors", &Settings::pieceColours, -1, 16, 0, 5},
    {"Background Type", &Settings::backgroundType, -1, 2, 0, 1},
    {"Background Pattern", &Settings::backgroundPattern, -1, 4, 0, 3},
    {"Piece Lock Delay", &Settings::lockDelay, -1, 61, 0, 50},
    {"Sound", &Settings::soundOn, -1, 2, 0, 1},
}};

constexpr int32_t kScoreLimitInFile = 9999999;
constexpr int32_t kLinesLimitInFile = 99999;

}  // namespace molvex
