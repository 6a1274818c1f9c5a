#pragma once

// The calendar time of the player's time zone.

#include <ctime>

namespace molvex {

// The local time at seconds; false when the system cannot tell.
bool LocalTimeAt(std::time_t seconds, std::tm& local);

}  // namespace molvex
