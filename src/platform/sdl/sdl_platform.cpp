#include "platform/sdl/sdl_platform.h"

#include "platform/sdl/sdl_machine.h"

namespace molvex {

SdlMachineOwner::SdlMachineOwner() : sdlMachine(std::make_unique<SdlMachine>()) {}

SdlMachineOwner::~SdlMachineOwner() = default;

SdlPlatform::SdlPlatform(GraphicsDevice& gfx) : PlatformCore(gfx, *sdlMachine) {}

void SdlPlatform::ShowFailure() {
  // A failed final save comes before the window is closed: the box must not
  // sit over a window that no longer answers.
  CloseGraph();
  sdlMachine->ShowErrors();
}

}  // namespace molvex
