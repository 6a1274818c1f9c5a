/*
 * Reads a monotonic count for measuring intervals and the wall clock for the local time of day;
 * the two share no state, and their values must not be compared.
 */
#include "platform/sdl/sdl_clock.h"

#include <chrono>
#include <ctime>

#include "platform/os/local_time.h"

namespace molvex {

uint64_t RawClockMicros() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

uint32_t LocalTimeOfDayMs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  LocalTimeAt(seconds, local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
  const uint32_t secondOfDay =
      static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  // At 01:02:03.250 local time this is 3723 * 1000 + 250 = 3723250.
  return secondOfDay * 1000u + static_cast<uint32_t>(ms);
}

}  // namespace molvex
