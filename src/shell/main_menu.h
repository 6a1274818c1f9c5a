/*
 * Declares the two shell screens, both run on a shared Program.
 */
#pragma once

namespace molvex {

struct Program;

void RunMainMenu(Program& program);
void ShowAbout(Program& program);

}  // namespace molvex
