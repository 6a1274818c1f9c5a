#include "platform/sdl/sdl_platform.h"

#include <memory>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/sdl_trace.h"

namespace molvex {

SdlPlatform::SdlPlatform(GraphicsDevice& gfx)
    : PlatformCore(gfx, std::make_unique<SdlMachine>()),
      machine(static_cast<SdlMachine&>(TheMachine())) {}

void SdlPlatform::SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) {
  machine.SetPlayKeys(keys, playing);
}

void SdlPlatform::ShowFailure() {
  // A failed final save comes before the window is closed: the box must not
  // sit over a window that no longer answers.
  CloseGraph();
  machine.ShowErrors();
}

uint32_t SdlPlatform::TimeOfDayMs() {
  const uint32_t ms = PlatformCore::TimeOfDayMs();
  if constexpr (kTraceEnabled) Trace("time-of-day", RawClockMicros(), static_cast<long>(ms));
  return ms;
}

}  // namespace molvex
