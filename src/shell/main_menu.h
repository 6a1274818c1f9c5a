#pragma once

namespace molvex {

struct Program;

struct MenuState {
  int menuChoice = 1;
  bool replayGame = false;    // Alt+R: replay the last game exactly
  bool repeatChoice = false;  // Alt+S: last level and height, new pieces
  bool quitRequested = false;
};

void RunMainMenu(Program& program);
void ShowAbout(Program& program);

}  // namespace molvex
