#pragma once

// The test backend: the shared platform core on a virtual machine
// (headless_machine.h). A run is reproducible: the same script and start
// time give the same game.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/platform_core.h"
#include "platform/graphics.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/key_script.h"

namespace molvex {

// A base ahead of the core: the machine is made before the core that runs on
// it, and goes after it.
struct HeadlessMachineOwner {
  explicit HeadlessMachineOwner(uint32_t startTimeOfDayMs) : headlessMachine(startTimeOfDayMs) {}
  HeadlessMachine headlessMachine;
};

class HeadlessPlatform : private HeadlessMachineOwner, public PlatformCore {
 public:
  static constexpr uint32_t kNoonMs = GameClock::kDayMs / 2;

  explicit HeadlessPlatform(GraphicsDevice& gfx, uint32_t startTimeOfDayMs = kNoonMs);

  // Scripting. Keys queued for a time already passed arrive at the next wait.
  void QueueKey(const ScriptedKey& key) { headlessMachine.QueueKey(key); }
  // Parses a key script (the runner's format); its clock starts at the
  // current virtual time. Returns false and sets error on a bad token, and
  // then queues nothing.
  bool QueueScript(const std::string& script, std::string& error);
  // The first wait at or after this time stops the run: the stop handler is
  // called if there is one, else RunStopped is thrown.
  void SetStopAtMicros(uint64_t micros) { headlessMachine.stopAtMicros = micros; }
  uint64_t StopAtMicros() const { return headlessMachine.stopAtMicros; }
  // Serve mode: called at the stop time instead of throwing; it may move the
  // stop time on (or throw RunStopped itself). If it leaves the stop time
  // where it was, RunStopped is thrown.
  void SetStopHandler(std::function<void()> handler) {
    headlessMachine.stopHandler = std::move(handler);
  }
  // Called at each virtual refresh after presenting (screenshots at set times).
  void SetRefreshHandler(std::function<void(uint64_t micros)> handler) {
    headlessMachine.refreshHandler = std::move(handler);
  }
  // Before micros the handler is called at refreshes that present and at
  // those a wait happens to end on, so that the still stretches between
  // them take no time (UINT64_MAX: never at any other).
  void WatchRefreshesFrom(uint64_t micros) { headlessMachine.watchFromMicros = micros; }

  // For a run that takes no screenshots at set times (verifying a replay):
  // presents copy nothing. PresentedPixels then stays blank; the pages
  // themselves still hold every picture.
  void KeepNoPictures() { headlessMachine.keepsPictures = false; }

  uint64_t NowMicros() const { return headlessMachine.VirtualMicros(); }
  const std::vector<ToneEvent>& ToneLog() const { return headlessMachine.toneLog; }
  // Plain console text, line ends as "\n"; ConsoleRuns keeps the colours.
  const std::string& ConsoleText() const { return headlessMachine.console; }
  const std::vector<ConsoleRun>& ConsoleRuns() const { return headlessMachine.consoleRuns; }
  const std::string& ErrorText() const { return headlessMachine.errors; }
  bool BreakCheck() const { return headlessMachine.breakCheck; }
  // What the last refresh put on screen: palette indices and the 16 colours.
  const std::vector<uint8_t>& PresentedPixels() const { return headlessMachine.PresentedPixels(); }
  const std::array<Rgb, kPaletteSize>& PresentedPalette() const {
    return headlessMachine.presentedPalette;
  }
  // How many refreshes found a changed screen and presented it.
  uint64_t PresentCount() const { return headlessMachine.presentCount; }
  // Key bytes typed and not yet read, and keystrokes still to come.
  int PendingKeyBytes() const { return Keys().PendingBytes(); }
  std::size_t ScriptedKeysLeft() const { return headlessMachine.Script().size(); }
  // Keystrokes lost because the 15-keystroke buffer was full.
  uint64_t DroppedKeystrokes() const { return Keys().Dropped(); }
  // Makes InitGraph fail with this message (display-failure tests).
  void FailInitGraph(const std::string& message) { headlessMachine.initGraphError = message; }
};

}  // namespace molvex
