#pragma once

// Where the four-row flight's dot goes and where it passes out of sight.

#include "settings/game_layout.h"
#include "settings/settings.h"
#include "well.h"

namespace molvex {

constexpr int kFlightSteps = 630;  // one step per pixel column, x = 1..630
constexpr int kFlightStartY = 340;
// The dot's "previous position" before its first step: wholly off the screen.
constexpr int kFlightNoDotX = -5;
constexpr int kFlightNoDotY = -5;

// The height of the dot for the step after the one at x: a rising square-root
// curve, rounded half away from zero.
int FlightYAfter(int x);

// The well cell under the screen point (x, y). The grid is offset from the
// cell images by a few pixels and both quotients are truncated towards zero,
// so column 0 covers x = 168..202.
int FlightCellColumn(int x);
int FlightCellRow(int y);

// True where the dot must not show: over an occupied cell (blocks, walls,
// floor, and the obstacle rows behind the side boxes' heading bars) or, with
// the "Closed" backdrop, anywhere across the well.
bool FlightDotHidden(const Well& well, const GameLayout& layout, const Settings& settings, int x,
                     int y);

}  // namespace molvex
