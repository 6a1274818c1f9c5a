#pragma once

namespace molvex {

struct Program;

// Shown once at start: returns after a key, with the hidden page cleared.
void ShowTitle(Program& program);

}  // namespace molvex
