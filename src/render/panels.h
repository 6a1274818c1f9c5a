#pragma once

namespace molvex {

struct Display;
struct GameLayout;
struct GameState;

// Where the panels' two passes go: onto both pages with a flip between, or
// both onto the drawing page (the play screen, drawn on each page in turn).
enum class PanelPages { Both, DrawingPageOnly };

// The level, score and lines panels.
void DrawPanels(Display& display, const GameLayout& layout, const GameState& game,
                PanelPages pages);

}  // namespace molvex
