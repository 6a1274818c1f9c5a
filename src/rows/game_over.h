#pragma once

namespace molvex {

struct Display;
struct GameLayout;
class Well;

// Turns the well grey row by row and writes "GAME OVER".
void ShowGameOver(Display& display, const Well& well, const GameLayout& layout);

}  // namespace molvex
