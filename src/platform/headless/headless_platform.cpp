/*
 * Ties the scripted virtual machine to the shared core and feeds it key scripts, each parsed in
 * full before its first key is queued.
 */
#include "platform/headless/headless_platform.h"

namespace molvex {

HeadlessPlatform::HeadlessPlatform(GraphicsDevice& gfx, uint32_t startTimeOfDayMs)
    : HeadlessMachineOwner(startTimeOfDayMs), PlatformCore(gfx, headlessMachine) {}

bool HeadlessPlatform::QueueScript(const std::string& text, std::string& error) {
  KeyScriptResult parsed = ParseKeyScript(text, headlessMachine.VirtualMicros());
  if (!parsed.ok) {
    error = parsed.error;
    return false;
  }
  for (const ScriptedKey& key : parsed.keys) QueueKey(key);
  return true;
}

}  // namespace molvex
