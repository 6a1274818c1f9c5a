#pragma once

// The seven rows of the Game Options screen, in screen and file order, and
// where they are drawn.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/settings_file_fields.h"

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
    {kSettingsFileFields[0].label, kSettingsFileFields[0].field, 2, {"Standard", "Extended"}},
    {kSettingsFileFields[1].label, kSettingsFileFields[1].field, 2, {"Solid", "Segmented"}},
    {kSettingsFileFields[2].label,
     kSettingsFileFields[2].field,
     6,
     {"Changing", "Levels 0,1", "Levels 2,3", "Levels 4,5", "Levels 6,7", "Levels 8,9"}},
    {kSettingsFileFields[3].label, kSettingsFileFields[3].field, 2, {"Open", "Closed"}},
    {kSettingsFileFields[4].label,
     kSettingsFileFields[4].field,
     4,
     {"None", "Lines", "Circles", "Moire"}},
    {kSettingsFileFields[5].label, kSettingsFileFields[5].field, 51, {}},
    {kSettingsFileFields[6].label, kSettingsFileFields[6].field, 2, {"Off", "On"}},
}};

using OptionTexts = std::array<std::string, kOptionRowCount>;

// The value text of each row, at most 12 characters. A value outside its
// list (a hand-edited file may hold one) is shown as its number.
OptionTexts FormatOptionValues(const Settings& settings);

// Where row 1..7 is drawn: labels left-aligned at x 165, values right-aligned
// at x 457, both with their top at this y.
constexpr int OptionRowY(int row) { return 75 + 25 * row; }
constexpr int kOptionLabelX = 165;
constexpr int kOptionValueRightX = 457;

}  // namespace molvex
