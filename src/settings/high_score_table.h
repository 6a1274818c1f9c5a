#pragma once

// Two top-ten tables: rows 1..10 Standard, rows 11..20 Extended.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbered.h"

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
  HighScoreEntry& Row(int number) { return Numbered(rows, number); }
  const HighScoreEntry& Row(int number) const { return Numbered(rows, number); }
};

constexpr int kTableRanks = 10;
constexpr int kNameLength = 20;
// What the Top Ten screen writes into a row that has no name yet.
inline constexpr std::string_view kEmptyNameMark = "....................";

// First table row of a game type's table: 1 Standard, 11 Extended.
constexpr int FirstTableRow(bool extendedGame) { return extendedGame ? 11 : 1; }

// A name holds printable ASCII up to "}" only: "~" is the no-key code, and
// control codes could break the name's line in the file.
constexpr bool IsNameCharacter(uint8_t code) { return code >= 32 && code <= 125; }
// How the Top Ten shows any other byte, which only a name loaded from an
// older file can hold.
constexpr char kNamePlaceholder = '?';

// Finds the place of a new score in its game type's table (ties go below the
// older rows) and moves the rows from there down one rank, dropping rank 10.
// Returns the table row 1..20 that will take the new entry, or 0 if none.
int MakeRoomForScore(HighScoreTable& table, bool extendedGame, int32_t score);

// The end of every game: places the final score, asks for a name, saves the
// file and shows the table with the new row highlighted.
void InsertHighScore(Program& program);

}  // namespace molvex
