#pragma once

// The pre-filled rows of a starting height and the holes knocked into them.

namespace molvex {

struct Program;

void PrepareWell(Program& program);
void PopBlock(Program& program, int column, int row);

}  // namespace molvex
