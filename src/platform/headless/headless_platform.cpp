#include "platform/headless/headless_platform.h"

#include <memory>

namespace molvex {

HeadlessPlatform::HeadlessPlatform(GraphicsDevice& gfx, uint32_t startTimeOfDayMs)
    : PlatformCore(gfx, std::make_unique<HeadlessMachine>(startTimeOfDayMs % kDayMs)),
      machine(static_cast<HeadlessMachine&>(TheMachine())) {}

bool HeadlessPlatform::QueueScript(const std::string& text, std::string& error) {
  KeyScriptResult parsed = ParseKeyScript(text, machine.VirtualMicros());
  if (!parsed.ok) {
    error = parsed.error;
    return false;
  }
  for (const ScriptedKey& key : parsed.keys) QueueKey(key);
  return true;
}

}  // namespace molvex
