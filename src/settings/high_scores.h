/*
 * Declares the top-ten entry and table types and the calls that take a new score and show a table.
 */
#pragma once

// Two top-ten tables: rows 1..10 Standard, rows 11..20 Extended.

#include <array>
#include <cstdint>
#include <string>

namespace molvex {

struct Program;

struct HighScoreEntry {
  std::string name;  // 0..20 characters
  int32_t score = 0;
  int32_t lines = 0;
  bool operator==(const HighScoreEntry&) const = default;
};

struct HighScoreTable {
  static constexpr int kRows = 20;
  std::array<HighScoreEntry, kRows> rows;
  // Numbers must be 1..20: row 11 is rows[10], and 0 would fall before the array.
  HighScoreEntry& Row(int number) { return rows[number - 1]; }
  const HighScoreEntry& Row(int number) const { return rows[number - 1]; }
};

void InsertHighScore(Program& program);
void ShowTopTen(Program& program, int highlightRow);

}  // namespace molvex
