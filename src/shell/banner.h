#pragma once

namespace molvex {

class Platform;

// The farewell on the text console after the display has closed.
void PrintBanner(Platform& platform);

}  // namespace molvex
