#pragma once

#include <cstdint>

namespace molvex {

struct Program;

// Acts on one key byte read during play: the player's seven bindings (as
// typed or upper-cased), then the fixed digit keys, then Esc. The first row
// that matches acts; anything else does nothing.
void DispatchPlayKey(Program& program, uint8_t key);

}  // namespace molvex
