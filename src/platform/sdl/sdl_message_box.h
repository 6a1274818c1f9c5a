#pragma once

// Errors a desktop user must see. Started from a menu entry, the program's
// standard error goes nowhere anyone looks: what stops it is also shown in a
// message box, which needs neither a window nor SDL's video started.

#include <string>

namespace molvex {

// Shows text in a message box when standard error is not a terminal; true
// when one was shown (the player has closed it by now, or a signal read
// from endSignals, the program's end signals, closed it). Where no box can
// be shown (no display), standard error is all there is.
//
// The box lives in a child process that holds none of the program's files
// (so no lock of ours outlives us in it) and ends with the program, even
// when the program is killed.
bool ShowErrorBox(const std::string& text, int endSignals);

}  // namespace molvex
