#include "shell/banner.h"

#include "platform/platform.h"
#include "shell/banner_text.h"

namespace molvex {

void PrintBanner(Platform& platform) {
  for (const BannerLine& line : kBannerLines) {
    for (const BannerPart& part : line) {
      platform.SetTextColour(part.colour);
      platform.WriteConsoleText(part.text, false);
    }
    platform.WriteConsoleText("", true);
  }
}

}  // namespace molvex
