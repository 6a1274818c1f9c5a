#pragma once

// The falling piece against the well: resting, drawn, erased and locked.

namespace molvex {

struct Display;
struct GameLayout;
struct PieceState;
struct Settings;
class Platform;
class Well;

// True when a block of the falling piece has an occupied cell right under it.
bool PieceResting(const PieceState& piece, const Well& well);
void DrawPiece(Display& display, const PieceState& piece, const GameLayout& layout, int colour);
void ErasePiece(Display& display, const PieceState& piece, const Well& well,
                const GameLayout& layout);
void LockPiece(const PieceState& piece, Well& well, const Settings& settings, Platform& platform,
               int colour);

}  // namespace molvex
