#include "platform/headless/headless_machine.h"

#include <algorithm>
#include <cstring>

namespace molvex {

void HeadlessMachine::QueueKey(const ScriptedKey& key) {
  if (key.bytes.empty()) return;
  // Keys for the same moment keep the order they were queued in.
  auto later = std::upper_bound(
      script.begin(), script.end(), key.micros,
      [](uint64_t micros, const ScriptedKey& queued) { return micros < queued.micros; });
  script.insert(later, key);
}

// Keys are typed at their times, in order; the core's buffer drops what does
// not fit, exactly as the full buffer would have dropped them as they came.
void HeadlessMachine::PollInput(InputSink& sink) {
  while (!script.empty() && script.front().micros <= nowMicros) {
    const std::vector<uint8_t>& bytes = script.front().bytes;
    Keystroke keystroke;
    keystroke.length = static_cast<uint8_t>(std::min<std::size_t>(bytes.size(), 2));
    std::copy_n(bytes.begin(), keystroke.length, keystroke.bytes);
    sink.TypeKeystroke(keystroke);
    script.pop_front();
  }
}

// Virtual time jumps straight to the end of the sleep, or to the next key or
// the stop time if one comes first. The core never asks past a refresh.
void HeadlessMachine::Sleep(const SleepRequest& request, InputSink& sink) {
  if (nowMicros >= stopAtMicros) {
    ReachStopTime(sink);
    return;
  }
  // No key will ever come and nothing would stop the wait.
  if (request.endlessKeyWait && script.empty() && stopAtMicros == UINT64_MAX) throw RunStopped{};
  uint64_t until = std::min(request.untilMicros, stopAtMicros);
  if (!script.empty()) until = std::min(until, script.front().micros);
  nowMicros = std::max(nowMicros, until);
}

// The first wait at or after the stop time stops the run, unless the stop
// handler (serve mode) moves the stop time on. A serve client may have typed
// while the run stood still; a key wait sees that key at once.
void HeadlessMachine::ReachStopTime(InputSink& sink) {
  PollInput(sink);
  if (!stopHandler) throw RunStopped{};
  stopHandler();
  if (stopAtMicros <= nowMicros) throw RunStopped{};
}

bool HeadlessMachine::OpenDisplay(std::string& errorMessage) {
  if (initGraphError.empty()) return true;
  errorMessage = initGraphError;
  return false;
}

void HeadlessMachine::Present(const PageToPresent& page) {
  ++presentCount;
  if (!keepsPictures) return;
  presentedPage = static_cast<std::size_t>(page.page);
  std::vector<uint8_t>& copy = pageCopies[presentedPage];
  const uint8_t* pixels = page.gfx.PagePixels(page.page);
  const PageRect& area = page.changedOnPage;
  const auto width = static_cast<std::size_t>(area.right - area.left);
  for (int y = area.top; y < area.bottom; ++y) {
    const auto offset = static_cast<std::size_t>(y * kScreenWidth + area.left);
    std::memcpy(copy.data() + offset, pixels + offset, width);
  }
  presentedPalette = page.gfx.PresentedPalette();
}

void HeadlessMachine::Refreshed(uint64_t micros) {
  if (refreshHandler) refreshHandler(micros);
}

void HeadlessMachine::WriteConsoleText(int colour, const std::string& text, bool lineEnd) {
  const std::string written = lineEnd ? text + "\n" : text;
  console += written;
  if (consoleRuns.empty() || consoleRuns.back().colour != colour) {
    consoleRuns.push_back({colour, written});
  } else {
    consoleRuns.back().text += written;
  }
}

}  // namespace molvex
