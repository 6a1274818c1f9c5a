#include "platform/sdl/sdl_clock.h"

#include <chrono>
#include <ctime>

namespace molvex {
namespace {

constexpr uint32_t kMsPerDay = 24u * 3600u * 1000u;

uint32_t LocalTimeOfDayMs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
  const uint32_t secondOfDay =
      static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return (secondOfDay * 1000u + static_cast<uint32_t>(ms)) % kMsPerDay;
}

}  // namespace

uint64_t RawClockMicros() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

GameClock::GameClock() : startRaw(RawClockMicros()), startTimeOfDayMs(LocalTimeOfDayMs()) {}

uint64_t GameClock::Micros() const {
  const uint64_t raw = frozen ? frozenAtRaw : RawClockMicros();
  return raw - startRaw - pausedMicros;
}

uint32_t GameClock::TimeOfDayMs() const {
  return static_cast<uint32_t>((startTimeOfDayMs + Micros() / 1000) % kMsPerDay);
}

void GameClock::Freeze() {
  if (frozen) return;
  frozen = true;
  frozenAtRaw = RawClockMicros();
}

void GameClock::Thaw() {
  if (!frozen) return;
  frozen = false;
  pausedMicros += RawClockMicros() - frozenAtRaw;
}

void RefreshSchedule::Start(uint64_t rawMicros) {
  start = rawMicros;
  index = 1;
  next = TimeOf(index);
}

void RefreshSchedule::Pass(uint64_t rawMicros) {
  if (rawMicros < next) return;
  index = (rawMicros - start) * kPerSecond / 1000000 + 1;
  next = TimeOf(index);
  while (next <= rawMicros) next = TimeOf(++index);
}

}  // namespace molvex
