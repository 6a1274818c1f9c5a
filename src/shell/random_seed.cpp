/*
 * Seeds the program's random numbers from the platform's time of day in milliseconds.
 */
#include "shell/program.h"

namespace molvex {

void SeedRandomFromClock(Program& program) { program.random.Seed(program.platform.TimeOfDayMs()); }

}  // namespace molvex
