#pragma once

namespace molvex {

struct Program;

// The play screen around the well: the frame, the side boxes with their
// labels, the corner fans and the panels, on the drawing page.
void DrawPlayScreen(Program& program);
void DrawWellFrame(Program& program);

}  // namespace molvex
