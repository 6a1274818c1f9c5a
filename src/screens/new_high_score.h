#pragma once

namespace molvex {

struct Program;

// The end of every game: places the final score, asks for a name, saves the
// file and shows the table with the new row highlighted.
void InsertHighScore(Program& program);

}  // namespace molvex
