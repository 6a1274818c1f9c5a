#pragma once

namespace molvex {

struct Program;

// Shows the page just drawn and makes the other one the drawing page.
void FlipPage(Program& program);
void DrawDialogFrame(Program& program);

}  // namespace molvex
