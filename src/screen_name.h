#pragma once

#include "screen.h"

namespace molvex {

// The screen's name in reports: title menu options controls topten about
// level play gameover name exited.
const char* ScreenName(Screen screen);

}  // namespace molvex
