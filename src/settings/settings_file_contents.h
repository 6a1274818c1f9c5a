#pragma once

// What HIGH.MLV holds, and what can be wrong with one.

#include <string>

#include "settings/high_score_table.h"
#include "settings/key_bindings.h"
#include "settings/settings.h"

namespace molvex {

struct SettingsFileContents {
  KeyBindings keyBindings;
  Settings settings;
  HighScoreTable highScores;
};

// Why a file was refused, or what was odd about one that was accepted.
struct SettingsFileProblem {
  int line = 0;
  std::string text;
};

}  // namespace molvex
