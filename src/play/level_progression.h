#pragma once

namespace molvex {

struct Program;

// After each landing: every further ten rows may step the colour scheme and
// raise the level (at most once per landing, never past 9).
void AdvanceLevel(Program& program);

}  // namespace molvex
