#pragma once

// Where a score goes in the tables, and which bytes a name may hold.

#include <cstdint>

#include "settings/high_score_table.h"

namespace molvex {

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

}  // namespace molvex
