#include "platform/web/web_machine.h"

#include <emscripten.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/keys.h"
#include "platform/picture_change.h"
#include "platform/present.h"
#include "platform/web/web_page.h"

namespace molvex {
namespace {

// A frame asked for comes within one refresh; if none comes (a hidden tab),
// the wait looks again after this long.
constexpr uint64_t kFrameTimeoutMicros = 100000;
// The last millisecond of a timed wait is spun: a yield to the browser can
// come back a little late. But the page gives the browser its main thread
// at least this often, so that it shows every frame (a row wipe's sweep is
// a run of 1 ms delays).
constexpr uint64_t kSpinMicros = 1000;
constexpr uint64_t kYieldEveryMicros = 4000;

}  // namespace

WebMachine::WebMachine()
    : rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0), shownPage(rgba.size(), 0) {}

uint64_t WebMachine::NowMicros() { return static_cast<uint64_t>(emscripten_get_now() * 1000.0); }

uint32_t WebMachine::StartTimeOfDayMs() { return static_cast<uint32_t>(web::StartTimeOfDayMs()); }

void WebMachine::NoteTimeOfDayRead(uint32_t ms) { web::NoteTimeOfDayRead(ms); }

void WebMachine::Sleep(const SleepRequest& request, InputSink& sink) {
  // The refresh asked for came at once: the core presents it now.
  if (refreshCame) {
    refreshCame = false;
    PollInput(sink);
    return;
  }
  const uint64_t now = NowMicros();
  const bool timed = !request.nap && request.untilMicros != UINT64_MAX;
  // The core calls again at once while it spins.
  if (timed && request.untilMicros <= now + kSpinMicros && now - lastYield < kYieldEveryMicros) {
    PollInput(sink);
    return;
  }
  double ms = -1.0;
  if (request.untilMicros != UINT64_MAX) {
    ms = request.untilMicros > now ? static_cast<double>(request.untilMicros - now) / 1000.0 : 0.0;
  }
  if (waitObserver) waitObserver(request.endlessKeyWait);
  // A key poll's nap need not end on time; every other wait ends within a
  // fraction of a millisecond of its deadline.
  web::WaitForEvent(ms, !request.nap);
  lastYield = NowMicros();
  PollInput(sink);
}

void WebMachine::PollInput(InputSink& sink) {
  for (int input = web::TakeInput(); input != web::kNoInput; input = web::TakeInput()) {
    ReportInput(input, sink);
  }
}

void WebMachine::ReportInput(int input, InputSink& sink) {
  const int kind = input & 0xF00;
  const auto code = static_cast<uint8_t>(input & 0xFF);
  if (kind == web::kInputPlainKey || kind == web::kInputExtendedKey) {
    Keystroke keystroke;
    if (kind == web::kInputPlainKey) {
      keystroke = {{code, 0}, 1};
    } else {
      keystroke = {{kKeyExtended, code}, 2};
    }
    sink.TypeKeystroke(keystroke);
    return;
  }
  // A hidden tab is a window out of sight: a focus loss, as on the desktop.
  if (kind == web::kInputHidden) {
    sink.ChangeFocus(false);
    return;
  }
  sink.PressPause();
}

bool WebMachine::OpenDisplay(std::string&) { return true; }

void WebMachine::CloseDisplay() {}

// Only the part that changed is converted and put on the canvas. A flip to
// the other page hands over a whole page: only where it differs from the
// page shown is converted and goes to the canvas, as the browser then
// composites only that part again (nothing at all where the two are the
// same). A new palette changes every pixel.
void WebMachine::Present(const PageToPresent& page) {
  PageRect area = page.changed;
  if (area.Empty()) return;
  const ScreenColours colours = PackPalette(page.gfx, kRgbaBytesFormat);
  const uint8_t* pixels = page.gfx.PagePixels(page.page);
  if (colours != shownColours) {
    area = PageRect::Whole();
    shownColours = colours;
  } else if (area == PageRect::Whole()) {
    area = DifferingArea(shownPage.data(), pixels);
  }
  ConvertPageArea(page.gfx, page.page, area, colours, rgba.data());
  for (int y = area.top; y < area.bottom; ++y) {
    const std::size_t start =
        static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(area.left);
    std::memcpy(shownPage.data() + start, pixels + start,
                static_cast<std::size_t>(area.right - area.left));
  }
  web::PresentRgba(rgba.data(), area.left, area.top, area.right - area.left,
                   area.bottom - area.top);
}

bool WebMachine::ShowPause(bool paused) {
  web::ShowPaused(paused);
  return false;
}

OwnRefreshes::Moments WebMachine::Current() {
  return {web::FrameCount(), NowMicros() + kFrameTimeoutMicros};
}

void WebMachine::Request() {
  const uint32_t before = web::FrameCount();
  web::RequestFrame();
  refreshCame = web::FrameCount() != before;
}

// The page places each tone on the audio clock at its stamp, so a tone
// lasts from stamp to stamp whenever the program got round to asking.
void WebMachine::SetTone(uint64_t micros, uint16_t hz) {
  web::SetTone(hz, static_cast<double>(micros) / 1000.0);
}

void WebMachine::WriteConsoleText(int colour, const std::string& text, bool lineEnd) {
  web::WriteConsole(colour, lineEnd ? text + "\n" : text);
}

void WebMachine::WriteErrorText(const std::string& text) { web::WriteError(text); }

// There is no terminal to break from in a page.
void WebMachine::SetBreakCheck(bool) {}

// The game goes on only once the browser has stored the save, so a reload or
// a closed tab loses nothing that was saved. A browser that keeps no files
// (storage refused at start) saves into memory only, quietly; the page says
// that scores cannot be kept. A commit that fails is a failed save, tried
// again at the next one.
int WebMachine::CommitStorage() {
  switch (web::SyncStorage()) {
    case web::kStorageKept:
      return 0;
    case web::kStorageFull:
      return ENOSPC;
    default:
      return EIO;
  }
}

}  // namespace molvex
