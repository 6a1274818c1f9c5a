#include "platform/web/web_platform.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/web/web_page.h"

namespace molvex {
namespace {

// A key poll with nothing pending sleeps this long at most, unless the
// caller watches only the hundredths.
constexpr uint64_t kPollSleepMicros = 1000;

uint32_t Rgba(const Rgb& rgb) {
  return 0xFF000000u | (uint32_t{rgb.b} << 16) | (uint32_t{rgb.g} << 8) | rgb.r;
}

}  // namespace

WebPlatform::WebPlatform(GraphicsDevice& gfx)
    : gfx(gfx), rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {}

bool WebPlatform::InitGraph(std::string&) {
  displayOpen = true;
  framesSeen = web::FrameCount();
  return true;
}

void WebPlatform::CloseGraph() {
  displayOpen = false;
  StopTone();
}

web::WebClock& WebPlatform::Clock() {
  if (!clockStarted) {
    clockStarted = true;
    clock.Restart();
  }
  return clock;
}

void WebPlatform::Service() {
  TakeInput();
  if (pauseRequested) RunPause();
  RefreshIfDue();
  if (waitObserver) waitObserver();
}

void WebPlatform::TakeInput() {
  for (int input = web::TakeInput(); input != web::kNoInput; input = web::TakeInput()) {
    const int kind = input & 0xF00;
    const auto code = static_cast<uint8_t>(input & 0xFF);
    if (kind == web::kInputPlainKey) {
      PushKeystroke({code});
    } else if (kind == web::kInputExtendedKey) {
      PushKeystroke({kKeyExtended, code});
    } else {
      pauseRequested = true;
    }
  }
}

void WebPlatform::PushKeystroke(std::vector<uint8_t> bytes) {
  // A keystroke whose first byte was read has left the PC's buffer.
  const int waiting = static_cast<int>(keys.size()) - (keyByteOffset > 0 ? 1 : 0);
  if (waiting >= kKeyBufferKeystrokes) return;
  keys.push_back(std::move(bytes));
}

// The PC's Pause: everything stands still, the clock too, until a key, which
// the pause consumes. A hidden tab pauses the same way.
void WebPlatform::RunPause() {
  pauseRequested = false;
  Clock().Freeze();
  web::SetTone(0, web::PageClockMs());
  web::ShowPaused(true);
  bool resumed = false;
  while (!resumed) {
    web::WaitForEvent(-1.0, false);
    for (int input = web::TakeInput(); input != web::kNoInput; input = web::TakeInput()) {
      const int kind = input & 0xF00;
      if (kind == web::kInputPlainKey || kind == web::kInputExtendedKey) resumed = true;
    }
  }
  web::ShowPaused(false);
  Clock().Thaw();
  web::SetTone(toneHz, web::PageClockMs());
}

void WebPlatform::RefreshIfDue() {
  const uint32_t frames = web::FrameCount();
  if (frames == framesSeen) return;
  framesSeen = frames;
  flippedSinceRefresh = false;
  if (PictureChanged()) Present();
}

bool WebPlatform::PictureChanged() const {
  if (!displayOpen) return false;
  const int page = gfx.VisualPage();
  return !presentedOnce || page != presentedPage || gfx.PageVersion(page) != presentedPageVersion ||
         gfx.PaletteVersion() != presentedPaletteVersion;
}

void WebPlatform::Present() {
  const int page = gfx.VisualPage();
  std::array<uint32_t, kPaletteSize> colours{};
  for (int index = 0; index < kPaletteSize; ++index) {
    colours[index] = Rgba(gfx.PresentedColour(index));
  }
  const uint8_t* pixels = gfx.PagePixels(page);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = colours[pixels[i] & 15];
  web::PresentRgba(rgba.data());
  presentedOnce = true;
  presentedPage = page;
  presentedPageVersion = gfx.PageVersion(page);
  presentedPaletteVersion = gfx.PaletteVersion();
}

bool WebPlatform::KeyAvailable() {
  Service();
  if (HasKeyByte()) return true;
  // A loop that watches only the hundredths sees nothing change before the
  // next one; any other poll sleeps about a millisecond, as on the desktop.
  uint64_t sleep = kPollSleepMicros;
  if (hundredthsRead && !fineClockRead) sleep = Clock().MicrosToNextHundredth();
  hundredthsRead = false;
  fineClockRead = false;
  if (PictureChanged() || flippedSinceRefresh) web::RequestFrame();
  web::WaitForEvent(static_cast<double>(sleep) / 1000.0, false);
  Service();
  return HasKeyByte();
}

uint8_t WebPlatform::ReadKeyCode() {
  Wait(kForever, [this] { return HasKeyByte(); });
  const std::vector<uint8_t>& keystroke = keys.front();
  const uint8_t byte = keystroke[keyByteOffset++];
  if (keyByteOffset >= keystroke.size()) {
    keys.pop_front();
    keyByteOffset = 0;
  }
  return byte;
}

void WebPlatform::StartTone(uint16_t hz) {
  // The PC's timer cannot divide down that far: the tone sounding goes on.
  if (hz <= 18) return;
  toneHz = hz;
  web::SetTone(hz, web::PageClockMs());
}

void WebPlatform::StopTone() {
  toneHz = 0;
  web::SetTone(0, web::PageClockMs());
}

void WebPlatform::DelayMs(uint16_t ms) {
  if (ms == 0) return;
  const uint64_t deadline = Clock().Micros() + uint64_t{ms} * 1000;
  Wait(deadline, [] { return false; });
}

int WebPlatform::ClockHundredths() {
  hundredthsRead = true;
  return Clock().Hundredths();
}

uint32_t WebPlatform::TimeOfDayMs() {
  const uint32_t ms = Clock().TimeOfDayMs();
  web::NoteTimeOfDayRead(ms);
  return ms;
}

uint64_t WebPlatform::MonotonicMicros() {
  fineClockRead = true;
  return Clock().Micros();
}

void WebPlatform::WaitUntilMicros(uint64_t micros) {
  Wait(micros, [] { return false; });
}

void WebPlatform::BeforeFlip() {
  Wait(kForever, [this] { return !flippedSinceRefresh; });
}

void WebPlatform::AfterFlip() { flippedSinceRefresh = true; }

void WebPlatform::SetTextColour(int colour) { textColour = colour; }

void WebPlatform::WriteConsoleText(const std::string& text, bool lineEnd) {
  web::WriteConsole(textColour, lineEnd ? text + "\n" : text);
}

// There is no terminal to break from in a page.
void WebPlatform::SetBreakCheck(bool) {}

void WebPlatform::WriteErrorText(const std::string& text) { web::WriteError(text); }

}  // namespace molvex
