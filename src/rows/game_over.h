#pragma once

namespace molvex {

struct Program;

// Turns the well grey row by row and writes "GAME OVER".
void ShowGameOver(Program& program);

}  // namespace molvex
