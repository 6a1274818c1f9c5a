#include "shell/banner.h"

#include "platform/platform.h"
#include "shell/banner_text.h"

namespace molvex {

namespace {

// WriteConsoleText's lineEnd: whether the text ends its line.
constexpr bool kEndsLine = true;
constexpr bool kLineGoesOn = false;

}  // namespace

void PrintBanner(Platform& platform) {
  for (const BannerLine& line : kBannerLines) {
    for (const BannerPart& part : line) {
      platform.SetTextColour(part.colour);
      platform.WriteConsoleText(part.text, kLineGoesOn);
    }
    platform.WriteConsoleText("", kEndsLine);
  }
}

}  // namespace molvex
