#include "platform/core/virtual_clock_machine.h"

#include <algorithm>

namespace molvex {

namespace {

// How long the real machine may go without a wait: a browser shows a frame
// and takes its events in between.
constexpr uint64_t kYieldEveryMicros = 50000;

}  // namespace

VirtualClockMachine::VirtualClockMachine(Machine& real) : real(real), lastYield(real.NowMicros()) {}

void VirtualClockMachine::Sleep(const SleepRequest& request, InputSink& sink) {
  if (request.untilMicros == UINT64_MAX) {
    real.Sleep(request, sink);
    return;
  }
  now = std::max(now, request.untilMicros);
  const uint64_t realNow = real.NowMicros();
  if (realNow - lastYield < kYieldEveryMicros) return;
  real.Sleep({realNow, false, false}, noInput);
  lastYield = real.NowMicros();
}

}  // namespace molvex
