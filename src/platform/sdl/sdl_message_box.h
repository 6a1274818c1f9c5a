#pragma once

// Errors a desktop user must see. Started from a menu entry, the program's
// standard error goes nowhere anyone looks: what stops it is also shown in a
// message box, which needs neither a window nor SDL's video started.

#include <string>

namespace molvex {

// Shows text in a message box when standard error is not a terminal; true
// when one was shown (the player has closed it by now). Where no box can be
// shown (no display), standard error is all there is.
bool ShowErrorBox(const std::string& text);

}  // namespace molvex
