#pragma once

namespace molvex {

struct Program;

// Shows the current game type's table, highlighting row 1..20 (0 for none),
// and waits for a key.
void ShowTopTen(Program& program, int highlightRow);

}  // namespace molvex
