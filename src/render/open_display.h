#pragma once

namespace molvex {

struct Program;

// Opens the display and builds every image; ends the program (status 1) on failure.
void OpenDisplay(Program& program);
// The seventeen cell images of one block colour.
void BuildBlockImages(Program& program, int blockColour);

}  // namespace molvex
