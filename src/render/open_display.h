#pragma once

namespace molvex {

struct Display;

// Opens the display and builds every image; ends the program (status 1) on failure.
void OpenDisplay(Display& display);
// The seventeen cell images of one block colour.
void BuildBlockImages(Display& display, int blockColour);

}  // namespace molvex
