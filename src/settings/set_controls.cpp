#include "settings/set_controls.h"

#include "shell/program.h"

namespace molvex {

// Placeholder until the Set Controls screen lands: returns to the menu at once.
void RunSetControls(Program&) {}

}  // namespace molvex
