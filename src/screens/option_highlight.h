#pragma once

// The Game Options highlight bar. It lives on the shown page only; the hidden
// page holds the same screen without it, so every change of the bar is drawn
// on the shown page in XOR and every change of a value on both pages.

namespace molvex {

struct Program;

// Moves the bar one row (direction +1 down, -1 up) and updates row. The bar
// slides one pixel row per step, pausing about 3 ms a step unless a key waits.
void SlideHighlight(Program& program, int& row, int direction);
// Steps the setting on row 1..7 by +1 or -1 with wrap-around and redraws its
// value on both pages.
void ChangeOption(Program& program, int row, int step);
// The new value of a setting stepped from value within count values: at count
// it wraps to 0 and below 0 to count-1, and so does a value that was already
// out of range (a hand-edited file may hold one).
int SteppedOptionValue(int value, int step, int count);

}  // namespace molvex
