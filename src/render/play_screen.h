#pragma once

namespace molvex {

struct Display;
struct GameLayout;
struct GameState;

// The play screen around the well: the frame, the side boxes with their
// labels, the corner fans and the panels, on the drawing page.
void DrawPlayScreen(Display& display, const GameLayout& layout, const GameState& game);
void DrawWellFrame(Display& display, const GameLayout& layout);

}  // namespace molvex
