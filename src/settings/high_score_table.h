#pragma once

// Two top-ten tables: rows 1..10 Standard, rows 11..20 Extended.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbered.h"

namespace molvex {

struct HighScoreEntry {
  std::string name;  // 0..20 characters
  int32_t score = 0;
  int32_t lines = 0;
  bool operator==(const HighScoreEntry&) const = default;
};

struct HighScoreTable {
  static constexpr int kRows = 20;
  std::array<HighScoreEntry, kRows> rows;
  HighScoreEntry& Row(int number) { return Numbered(rows, number); }
  const HighScoreEntry& Row(int number) const { return Numbered(rows, number); }
};

constexpr int kTableRanks = 10;
constexpr int kNameLength = 20;
// What the Top Ten screen writes into a row that has no name yet.
inline constexpr std::string_view kEmptyNameMark = "....................";

}  // namespace molvex
