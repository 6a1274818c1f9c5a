#pragma once

// The pre-filled rows of a starting height and the holes knocked into them.

namespace molvex {

struct Display;
struct Program;
struct Settings;
class Well;

void PrepareWell(Program& program);
void PopBlock(Display& display, Well& well, const Settings& settings, int column, int row);

}  // namespace molvex
