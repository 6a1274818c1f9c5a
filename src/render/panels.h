#pragma once

namespace molvex {

struct Program;

// Where the panels' two passes go: onto both pages with a flip between, or
// both onto the drawing page (the play screen, drawn on each page in turn).
enum class PanelPages { Both, DrawingPageOnly };

// The level, score and lines panels.
void DrawPanels(Program& program, PanelPages pages);

}  // namespace molvex
