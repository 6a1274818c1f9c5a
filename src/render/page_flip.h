#pragma once

namespace molvex {

struct Display;

// Shows the page just drawn and makes the other one the drawing page.
void FlipPage(Display& display);
// The same exchange without waiting for the next refresh, for the animations
// that pace themselves by the clock and may flip more often than the screen
// refreshes (the row wipe and the four-row flight): each refresh shows the
// page that stands at that moment.
void FlipPageWithoutWaiting(Display& display);

}  // namespace molvex
