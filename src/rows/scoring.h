#pragma once

// The points rule, carried out where a piece falls, drops and lands.

namespace molvex {

struct Program;

// A fall step: one less to the quick-drop bonus countdown, never below 0.
void CountFallStep(Program& program);
// After a Quick Drop: 10 points while the countdown is 11..20, 5 while 1..10.
void AddQuickDropBonus(Program& program);
// At the landing, before rows are cleared: 5 per level, 5 more with the
// preview hidden.
void AddLandingPoints(Program& program);
// Rows removed by one landing count towards lines and multiply the piece's
// points by 2, 5, 10 or 20 for one to four rows.
void AddClearedRows(Program& program, int rows);
// After rows are cleared: the piece's points go to the score, which stops at
// its limit, and the per-piece values start again (panels are redrawn by the caller).
void CollectPiecePoints(Program& program);

}  // namespace molvex
