#pragma once

namespace molvex {

// The main menu's choice and the two replay keys it takes. The menu sets
// them; the Level and Height screen and the starting rows read the replay
// flags when the next game begins.
struct MenuState {
  int menuChoice = 1;
  bool replayGame = false;    // Alt+R: replay the last game exactly
  bool repeatChoice = false;  // Alt+S: last level and height, new pieces
  bool quitRequested = false;
};

}  // namespace molvex
