#include "rows/four_row_flight.h"

#include <cstdint>

#include "program.h"
#include "render/page_flip.h"
#include "rows/flight_path.h"

namespace molvex {

namespace {

// Page flips cost nothing here, so the steps are paced by the clock instead:
// about 2 s for the whole flight, whatever the machine.
constexpr uint64_t kStepMicros = 3000;

void PutDot(Program& program, int x, int y) {
  program.gfx.PutImage(x, y, program.display.images.dotImage, XORPut);
}

struct PreviousDot {
  int x = kFlightNoDotX;
  int y = kFlightNoDotY;
  bool onDrawingPage = true;  // still to be erased from the page being drawn
};

void ShowDot(Program& program, PreviousDot& previous, int x, int y) {
  PutDot(program, x, y);
  FlipPageWithoutWaiting(program);
  if (previous.onDrawingPage) {
    PutDot(program, previous.x, previous.y);
  } else {
    previous.onDrawingPage = true;
  }
  previous.x = x;
  previous.y = y;
}

void HideDot(Program& program, PreviousDot& previous) {
  FlipPageWithoutWaiting(program);
  if (previous.onDrawingPage) {
    PutDot(program, previous.x, previous.y);
    previous.onDrawingPage = false;
    FlipPageWithoutWaiting(program);
  }
}

}  // namespace

void FourRowFlight(Program& program) {
  Platform& platform = program.platform;
  const uint64_t start = platform.MonotonicMicros();
  PreviousDot previous;
  int y = kFlightStartY;
  for (int x = 1; x <= kFlightSteps; ++x) {
    platform.WaitUntilMicros(start + static_cast<uint64_t>(x - 1) * kStepMicros);
    if (FlightDotHidden(program.well, program.layout, program.settings, x, y)) {
      HideDot(program, previous);
    } else {
      ShowDot(program, previous, x, y);
    }
    y = FlightYAfter(x);
  }
  platform.WaitUntilMicros(start + kFlightSteps * kStepMicros);
  platform.StopTone();
  // The last step is always shown (it lies right of the grid), so the page
  // being drawn is clean and the shown one holds the last dot: drawing it
  // twice here and once after the flip leaves both pages clean.
  PutDot(program, previous.x, previous.y);
  PutDot(program, kFlightSteps, y);
  FlipPageWithoutWaiting(program);
  PutDot(program, kFlightSteps, y);
}

}  // namespace molvex
