#pragma once

namespace molvex {

struct Display;
struct GameLayout;
struct PieceState;

// The next piece, centred in its box.
void DrawNextPiece(Display& display, const PieceState& piece, const GameLayout& layout);

}  // namespace molvex
