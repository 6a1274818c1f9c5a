#pragma once

namespace molvex {

struct Program;

void DrawPlayScreen(Program& program);
void DrawWellFrame(Program& program);
// skipFlip: both passes on the same page (used by DrawPlayScreen).
void DrawPanels(Program& program, bool skipFlip);
void DrawNextPiece(Program& program);

}  // namespace molvex
