/*
 * Opens a place for a new score in a top-ten table.
 */
#include "settings/high_score_rules.h"

namespace molvex {

int MakeRoomForScore(HighScoreTable& table, bool extendedGame, int32_t score) {
  const int first = FirstTableRow(extendedGame);
  const int last = first + kTableRanks - 1;
  for (int row = first; row <= last; ++row) {
    if (table.Row(row).score < score) {
      // Works from the bottom up, so each row is copied before it is overwritten.
      for (int below = last; below > row; --below) table.Row(below) = table.Row(below - 1);
      return row;
    }
  }
  return 0;
}

}  // namespace molvex
