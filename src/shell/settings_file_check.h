#pragma once

// The check behind the browser page's "Load HIGH.MLV...": a file from the
// player's disk is taken exactly when the start-up would load it, and
// refused with the words the start-up would use.

#include <string>

namespace molvex {

// "" for bytes the start-up loads (perhaps with notes, which it shows when
// it loads them); otherwise what it says is wrong with them.
std::string SettingsFileRefusal(const std::string& bytes);

}  // namespace molvex
