#pragma once

// The browser backend: the shared platform core on the page's machine
// (web_machine.h).

#include <functional>

#include "platform/core/platform_core.h"
#include "platform/graphics.h"

namespace molvex {

class WebMachine;

class WebPlatform : public PlatformCore {
 public:
  explicit WebPlatform(GraphicsDevice& gfx);

  // Called at every step of every wait (WebMachine::SetWaitObserver).
  void SetWaitObserver(std::function<void(bool readingKey)> observer);

  // The game reads the time of day to seed its random draws; the page's
  // tests start the headless runner at the same time.
  uint32_t TimeOfDayMs() override;

 private:
  WebMachine& machine;
};

}  // namespace molvex
