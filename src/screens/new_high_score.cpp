/*
 * Places the final score in the table, resets both pages to an empty frame, and goes on to the
 * name entry and the table only if the score earned a row.
 */
#include "screens/new_high_score.h"

#include "platform/graphics.h"
#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_clear.h"
#include "render/page_flip.h"
#include "screens/name_entry.h"
#include "screens/top_ten.h"
#include "settings/high_score_rules.h"

namespace molvex {

void InsertHighScore(Program& program) {
  const int place =
      MakeRoomForScore(program.highScores, program.layout.extendedGame, program.game.score);
  for (int pass = 0; pass < 2; ++pass) {
    ClearPage(program.gfx);
    DrawDialogFrame(program.gfx);
    FlipPage(program.display);
  }
  if (place == 0) return;
  EnterHighScoreName(program, place);
  // The watcher is optional and is told once the name is in the table.
  if (program.watch != nullptr) program.watch->ScoreEntered(program, place);
  ShowTopTen(program, place);
}

}  // namespace molvex
