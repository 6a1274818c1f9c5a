/*
 * Handles the score of a finished game: MakeRoomForScore opens a place in the table, both pages
 * are blanked and framed, and only a score with a place goes on to name entry and the Top Ten.
 */
#include "settings/high_score_table.h"

#include "platform/graphics.h"
#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_flip.h"
#include "screens/name_entry.h"
#include "screens/top_ten.h"

namespace molvex {

int MakeRoomForScore(HighScoreTable& table, bool extendedGame, int32_t score) {
  const int first = FirstTableRow(extendedGame);
  const int last = first + kTableRanks - 1;
  for (int row = first; row <= last; ++row) {
    if (table.Row(row).score < score) {
      // The returned row keeps its old entry until the new one is written over it.
      for (int below = last; below > row; --below) table.Row(below) = table.Row(below - 1);
      return row;
    }
  }
  return 0;
}

void InsertHighScore(Program& program) {
  const int place =
      MakeRoomForScore(program.highScores, program.layout.extendedGame, program.game.score);
  for (int pass = 0; pass < 2; ++pass) {
    program.gfx.SetFillStyle(EmptyFill, 0);
    program.gfx.Bar(0, 0, kScreenWidth, kScreenHeight);
    DrawDialogFrame(program);
    FlipPage(program);
  }
  if (place == 0) return;
  EnterHighScoreName(program, place);
  ShowTopTen(program, place);
}

}  // namespace molvex
