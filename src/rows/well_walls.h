#pragma once

#include "settings/game_layout.h"
#include "well.h"

namespace molvex {

// Empties the well and builds its walls, floor and obstacles around the
// play columns the layout gives.
void ResetWell(Well& well, const GameLayout& layout);

}  // namespace molvex
