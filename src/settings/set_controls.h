#pragma once

namespace molvex {

struct Program;

void RunSetControls(Program& program);

}  // namespace molvex
