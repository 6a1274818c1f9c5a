#pragma once

namespace molvex {

struct Program;

// Shows the page just drawn and makes the other one the drawing page.
void FlipPage(Program& program);
// The same exchange without waiting for the next refresh: only for the
// four-row flight, which flips far more often than the screen refreshes and
// paces itself by the clock.
void FlipPageWithoutWaiting(Program& program);

}  // namespace molvex
