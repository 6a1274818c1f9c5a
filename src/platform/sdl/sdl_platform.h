#pragma once

// The real backend: the shared platform core on an SDL2 machine
// (sdl_machine.h).

#include "platform/core/platform_core.h"
#include "platform/graphics.h"

namespace molvex {

class SdlMachine;

class SdlPlatform : public PlatformCore {
 public:
  explicit SdlPlatform(GraphicsDevice& gfx);

  // The program ends with a failure: what it wrote on standard error, or why
  // the display could not be opened, is shown in a message box as well when
  // standard error is not a terminal (a launch from the desktop).
  void ShowFailure();
  // The random draws are seeded with it: the instrumented build reports it,
  // so that a game can be replayed in the headless runner.
  uint32_t TimeOfDayMs() override;
  void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) override;

 private:
  SdlMachine& machine;
};

}  // namespace molvex
