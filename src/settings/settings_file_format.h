#pragma once

// The bytes of HIGH.MLV, apart from any file access: what a save writes and
// how a load reads it back.

#include <string>
#include <vector>

#include "settings/high_scores.h"
#include "settings/key_bindings.h"
#include "settings/settings.h"

namespace molvex {

constexpr int kSettingsFileLines = 74;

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

// All 74 lines, each ended by CR LF. Only bindable keys and printable names
// reach the bytes: anything else is left out (names) or written as the
// default key, so whatever is in memory the file always loads again.
std::string FormatSettingsFile(const SettingsFileContents& contents);
// The 14 lines written when the file is created.
std::string FormatDefaultSettingsFile();

// Reads the bytes strictly. On success returns true with the derived
// settings values set; settings the program never writes (inside the range
// accepted, outside the values produced) take their defaults and are listed
// in notes. On failure returns false and names the line and the problem.
bool ParseSettingsFile(const std::string& bytes, SettingsFileContents& contents,
                       SettingsFileProblem& error, std::vector<SettingsFileProblem>& notes);

}  // namespace molvex
