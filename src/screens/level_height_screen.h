/*
 * Entry point for settling a game's starting level and height.
 */
#pragma once

namespace molvex {

struct Program;

void SelectLevelAndHeight(Program& program);

}  // namespace molvex
