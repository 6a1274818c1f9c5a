#pragma once

namespace molvex {

struct Program;

// The next piece, centred in its box.
void DrawNextPiece(Program& program);

}  // namespace molvex
