/*
 * Game time is the page clock's reading less the start and the summed pauses; the time of day and
 * the hundredths both build on that one figure.
 */
#include "platform/web/web_clock.h"

#include <emscripten.h>

#include <cmath>

#include "platform/web/web_page.h"

namespace molvex::web {
namespace {

constexpr uint32_t kMsPerDay = 24u * 3600u * 1000u;

}  // namespace

double PageClockMs() { return emscripten_get_now(); }

WebClock::WebClock()
    : startMs(PageClockMs()),
      startTimeOfDayMs(static_cast<uint32_t>(std::fmod(StartTimeOfDayMs(), kMsPerDay))) {}

void WebClock::Restart() {
  startMs = PageClockMs();
  pausedMs = 0;
}

uint64_t WebClock::Micros() const {
  const double now = frozen ? frozenAtMs : PageClockMs();
  const double micros = (now - startMs - pausedMs) * 1000.0;
  // Converting a negative double to an unsigned type is undefined, so such a reading becomes 0.
  return micros > 0 ? static_cast<uint64_t>(micros) : 0;
}

uint32_t WebClock::TimeOfDayMs() const {
  return static_cast<uint32_t>((startTimeOfDayMs + Micros() / 1000) % kMsPerDay);
}

uint64_t WebClock::MicrosToNextHundredth() const {
  const uint64_t micros = Micros();
  // With a start of 12345 ms and 2500 microseconds elapsed, 12347500 % 10000 is 7500, leaving
  // 2500. On an exact boundary the result is 10000, not 0.
  const uint64_t intoHundredth = (startTimeOfDayMs * uint64_t{1000} + micros) % 10000;
  return 10000 - intoHundredth;
}

void WebClock::Freeze() {
  if (frozen) return;
  frozen = true;
  frozenAtMs = PageClockMs();
}

void WebClock::Thaw() {
  if (!frozen) return;
  frozen = false;
  pausedMs += PageClockMs() - frozenAtMs;
}

}  // namespace molvex::web
