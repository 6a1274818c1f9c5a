#pragma once

// The desktop backend: the shared platform core on an SDL2 machine
// (sdl_machine.h), which this header keeps out of sight of the entry point.

#include <memory>

#include "platform/core/platform_core.h"
#include "platform/graphics.h"

namespace molvex {

class SdlMachine;

// A base ahead of the core: the machine is made before the core that runs on
// it, and goes after it.
struct SdlMachineOwner {
  SdlMachineOwner();
  ~SdlMachineOwner();
  std::unique_ptr<SdlMachine> sdlMachine;
};

class SdlPlatform : private SdlMachineOwner, public PlatformCore {
 public:
  explicit SdlPlatform(GraphicsDevice& gfx);

  // The program ends with a failure: what it wrote on standard error, or why
  // the display could not be opened, is shown in a message box as well when
  // standard error is not a terminal (a launch from the desktop).
  void ShowFailure();
};

}  // namespace molvex
