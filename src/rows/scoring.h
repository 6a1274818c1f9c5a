#pragma once

// The points rule, carried out where a piece falls, drops and lands.

namespace molvex {

struct GameState;

// A fall step: one less to the quick-drop bonus countdown, never below 0.
void CountFallStep(GameState& game);
// After a Quick Drop: 10 points while the countdown is 11..20, 5 while 1..10.
void AddQuickDropBonus(GameState& game);
// At the landing, before rows are cleared: 5 per level, 5 more with the
// preview hidden.
void AddLandingPoints(GameState& game);
// Rows removed by one landing count towards lines and multiply the piece's
// points by 2, 5, 10 or 20 for one to four rows.
void AddClearedRows(GameState& game, int rows);
// After rows are cleared: the piece's points go to the score, which stops at
// its limit, and the per-piece values start again (panels are redrawn by the caller).
void CollectPiecePoints(GameState& game);

}  // namespace molvex
