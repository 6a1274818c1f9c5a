#include "rows/four_row_flight.h"

#include <cstdint>

#include "platform/platform.h"
#include "render/display.h"
#include "render/page_flip.h"
#include "rows/flight_path.h"

namespace molvex {

namespace {

// Page flips cost nothing here, so the steps are paced by the clock instead:
// about 2 s for the whole flight, whatever the machine.
constexpr uint64_t kStepMicros = 3000;

void PutDot(Display& display, int x, int y) {
  display.gfx.PutImage(x, y, display.images.dotImage, XORPut);
}

struct PreviousDot {
  int x = kFlightNoDotX;
  int y = kFlightNoDotY;
  bool onDrawingPage = true;  // still to be erased from the page being drawn
};

void ShowDot(Display& display, PreviousDot& previous, int x, int y) {
  PutDot(display, x, y);
  FlipPageWithoutWaiting(display);
  if (previous.onDrawingPage) {
    PutDot(display, previous.x, previous.y);
  } else {
    previous.onDrawingPage = true;
  }
  previous.x = x;
  previous.y = y;
}

void HideDot(Display& display, PreviousDot& previous) {
  FlipPageWithoutWaiting(display);
  if (previous.onDrawingPage) {
    PutDot(display, previous.x, previous.y);
    previous.onDrawingPage = false;
    FlipPageWithoutWaiting(display);
  }
}

}  // namespace

void FourRowFlight(Display& display, const Well& well, const GameLayout& layout,
                   const Settings& settings) {
  Platform& platform = display.platform;
  const uint64_t start = platform.MonotonicMicros();
  PreviousDot previous;
  int y = kFlightStartY;
  for (int x = 1; x <= kFlightSteps; ++x) {
    platform.WaitUntilMicros(start + static_cast<uint64_t>(x - 1) * kStepMicros);
    if (FlightDotHidden(well, layout, settings, x, y)) {
      HideDot(display, previous);
    } else {
      ShowDot(display, previous, x, y);
    }
    y = FlightYAfter(x);
  }
  platform.WaitUntilMicros(start + kFlightSteps * kStepMicros);
  platform.StopTone();
  // The last step is always shown (it lies right of the grid), so the page
  // being drawn is clean and the shown one holds the last dot: drawing it
  // twice here and once after the flip leaves both pages clean.
  PutDot(display, previous.x, previous.y);
  PutDot(display, kFlightSteps, y);
  FlipPageWithoutWaiting(display);
  PutDot(display, kFlightSteps, y);
}

}  // namespace molvex
