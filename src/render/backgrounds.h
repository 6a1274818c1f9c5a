#pragma once

namespace molvex {

struct Program;

// Stars on both pages, the well's backdrop on the hidden page, then the
// background under every cell is saved.
void DrawBackground(Program& program);

}  // namespace molvex
