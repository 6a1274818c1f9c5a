#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/keys.h"

namespace molvex {

HeadlessPlatform::HeadlessPlatform(GraphicsDevice& gfx, uint32_t startTimeOfDayMs)
    : gfx(gfx),
      startTimeOfDayMs(startTimeOfDayMs % kDayMs),
      presentedPixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {}

void HeadlessPlatform::QueueKey(const ScriptedKey& key) {
  if (key.bytes.empty()) return;
  // Keys for the same moment keep the order they were queued in.
  auto later = std::upper_bound(
      script.begin(), script.end(), key.micros,
      [](uint64_t micros, const ScriptedKey& queued) { return micros < queued.micros; });
  script.insert(later, key);
}

bool HeadlessPlatform::QueueScript(const std::string& text, std::string& error) {
  KeyScriptResult parsed = ParseKeyScript(text, nowMicros);
  if (!parsed.ok) {
    error = parsed.error;
    return false;
  }
  for (const ScriptedKey& key : parsed.keys) QueueKey(key);
  return true;
}

int HeadlessPlatform::PendingKeyBytes() const {
  int bytes = -static_cast<int>(keyByteOffset);
  for (const auto& keystroke : keyBuffer) bytes += static_cast<int>(keystroke.size());
  return bytes;
}

// A keystroke whose first byte has been read has left the PC's buffer; only
// its scan code waits in the reader.
int HeadlessPlatform::WaitingKeystrokes() const {
  return static_cast<int>(keyBuffer.size()) - (keyByteOffset > 0 ? 1 : 0);
}

// Nothing reads keys during a wait, so typing every key that fell due at the
// end of the wait, in time order, drops exactly the keystrokes the full buffer
// would have dropped as they came.
void HeadlessPlatform::DeliverDueKeys() {
  while (!script.empty() && script.front().micros <= nowMicros) {
    if (WaitingKeystrokes() >= kKeyBufferKeystrokes) {
      ++droppedKeystrokes;
    } else {
      keyBuffer.push_back(std::move(script.front().bytes));
    }
    script.pop_front();
  }
}

uint64_t HeadlessPlatform::RefreshMicros(uint64_t index) { return index * 1000000 / 60; }

void HeadlessPlatform::AdvanceTo(uint64_t micros, bool wakeOnKey) {
  while (nowMicros < micros) {
    if (nowMicros >= stopAtMicros) {
      ReachStopTime();
      // A serve client may have typed while the run stood still; a key wait
      // sees that key at once, as a real poll would.
      if (wakeOnKey && !script.empty() && script.front().micros <= nowMicros) break;
      continue;
    }
    const uint64_t refreshAt = RefreshMicros(nextRefreshIndex);
    nowMicros = std::min({micros, refreshAt, stopAtMicros});
    if (nowMicros == refreshAt) Refresh();
  }
  DeliverDueKeys();
}

void HeadlessPlatform::ReachStopTime() {
  DeliverDueKeys();
  if (!stopHandler) throw RunStopped{};
  stopHandler();
  if (stopAtMicros <= nowMicros) throw RunStopped{};
}

void HeadlessPlatform::Refresh() {
  ++nextRefreshIndex;
  flippedSinceRefresh = false;
  if (displayOpen) Present();
  if (refreshHandler) refreshHandler(nowMicros);
}

void HeadlessPlatform::Present() {
  const int page = gfx.VisualPage();
  if (presentedOnce && page == presentedPage && gfx.PageVersion(page) == presentedPageVersion &&
      gfx.PaletteVersion() == presentedPaletteVersion) {
    return;
  }
  std::memcpy(presentedPixels.data(), gfx.PagePixels(page), presentedPixels.size());
  for (int index = 0; index < kPaletteSize; ++index) {
    presentedPalette[index] = gfx.PresentedColour(index);
  }
  presentedOnce = true;
  presentedPage = page;
  presentedPageVersion = gfx.PageVersion(page);
  presentedPaletteVersion = gfx.PaletteVersion();
  ++presentCount;
}

bool HeadlessPlatform::InitGraph(std::string& errorMessage) {
  if (!initGraphError.empty()) {
    errorMessage = initGraphError;
    return false;
  }
  displayOpen = true;
  return true;
}

void HeadlessPlatform::CloseGraph() { displayOpen = false; }

bool HeadlessPlatform::KeyAvailable() {
  DeliverDueKeys();
  if (PendingKeyBytes() > 0) return true;
  // Like the real backend's short sleep, the poll wakes early for a key.
  uint64_t until = nowMicros + 1000;
  if (!script.empty()) until = std::min(until, script.front().micros);
  AdvanceTo(until, true);
  return PendingKeyBytes() > 0;
}

uint8_t HeadlessPlatform::ReadKeyCode() {
  DeliverDueKeys();
  while (PendingKeyBytes() == 0) {
    if (!script.empty()) {
      AdvanceTo(script.front().micros, true);
    } else if (stopAtMicros == UINT64_MAX) {
      // No key will ever come and nothing would stop the wait.
      throw RunStopped{};
    } else {
      AdvanceTo(std::max(stopAtMicros, nowMicros + 1), true);
    }
  }
  const std::vector<uint8_t>& keystroke = keyBuffer.front();
  const uint8_t byte = keystroke[keyByteOffset++];
  if (keyByteOffset >= keystroke.size()) {
    keyBuffer.pop_front();
    keyByteOffset = 0;
  }
  return byte;
}

void HeadlessPlatform::StartTone(uint16_t hz) {
  if (hz <= 18) return;
  toneLog.push_back({nowMicros, hz});
}

void HeadlessPlatform::StopTone() { toneLog.push_back({nowMicros, 0}); }

void HeadlessPlatform::DelayMs(uint16_t ms) { AdvanceTo(nowMicros + uint64_t{ms} * 1000); }

uint32_t HeadlessPlatform::TimeOfDayMs() {
  return static_cast<uint32_t>((startTimeOfDayMs + nowMicros / 1000) % kDayMs);
}

int HeadlessPlatform::ClockHundredths() { return static_cast<int>(TimeOfDayMs() % 1000 / 10); }

void HeadlessPlatform::WaitUntilMicros(uint64_t micros) { AdvanceTo(micros); }

void HeadlessPlatform::BeforeFlip() {
  if (flippedSinceRefresh) AdvanceTo(RefreshMicros(nextRefreshIndex));
}

void HeadlessPlatform::AfterFlip() { flippedSinceRefresh = true; }

void HeadlessPlatform::SetTextColour(int colour) { textColour = colour; }

void HeadlessPlatform::WriteConsoleText(const std::string& text, bool lineEnd) {
  const std::string written = lineEnd ? text + "\n" : text;
  console += written;
  if (consoleRuns.empty() || consoleRuns.back().colour != textColour) {
    consoleRuns.push_back({textColour, written});
  } else {
    consoleRuns.back().text += written;
  }
}

void HeadlessPlatform::SetBreakCheck(bool enabled) { breakCheck = enabled; }

void HeadlessPlatform::WriteErrorText(const std::string& text) { errors += text; }

}  // namespace molvex
