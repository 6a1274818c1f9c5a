#pragma once

namespace molvex {

struct Program;

void RunMainMenu(Program& program);

}  // namespace molvex
