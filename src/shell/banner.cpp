#include "shell/banner.h"

#include "platform/platform.h"
#include "shell/banner_text.h"

namespace molvex {

void PrintBanner(Platform& platform) {
  for (const BannerLine& line : kBannerLines) {
    for (int i = 0; i < line.partCount; ++i) {
      platform.SetTextColour(line.parts[i].colour);
      platform.WriteConsoleText(line.parts[i].text, false);
    }
    platform.WriteConsoleText("", true);
  }
}

}  // namespace molvex
