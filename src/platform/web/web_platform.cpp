/*
 * Runs the shared core on a WebMachine and reports each time of day to the page before returning
 * it.
 */
#include "platform/web/web_platform.h"

#include <memory>

#include "platform/web/web_machine.h"
#include "platform/web/web_page.h"

namespace molvex {

// The base takes ownership of the new WebMachine; the reference only borrows it.
WebPlatform::WebPlatform(GraphicsDevice& gfx)
    : PlatformCore(gfx, std::make_unique<WebMachine>()),
      machine(static_cast<WebMachine&>(TheMachine())) {}

void WebPlatform::SetWaitObserver(std::function<void(bool readingKey)> observer) {
  machine.SetWaitObserver(std::move(observer));
}

uint32_t WebPlatform::TimeOfDayMs() {
  const uint32_t ms = PlatformCore::TimeOfDayMs();
  web::NoteTimeOfDayRead(ms);
  return ms;
}

}  // namespace molvex
