#pragma once

// The Game Options screen: seven settings stepped with the arrow keys under a
// sliding highlight bar, saved when the player leaves with Enter.

namespace molvex {

struct Program;

void RunGameOptions(Program& program);

}  // namespace molvex
