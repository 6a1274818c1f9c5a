#pragma once

// Sleeping for a while, as finely as the system allows.

#include <cstdint>

namespace molvex {

// Sleeps for about micros; may wake up to SleepOvershootMicros() late.
void SleepMicros(uint64_t micros);

// How late a sleep may end, so that a wait that must end on time can sleep
// less and spin the rest.
uint64_t SleepOvershootMicros();

}  // namespace molvex
