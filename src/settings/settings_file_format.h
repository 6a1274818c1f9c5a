#pragma once

// The bytes of HIGH.MLV, apart from any file access: what a save writes and
// how a load reads it back.

#include <string>
#include <vector>

#include "settings/settings_file_contents.h"

namespace molvex {

constexpr int kSettingsFileLines = 74;

// All 74 lines, each ended by CR LF. Only bindable keys reach the bytes (any
// other is written as the default key); a name keeps its bytes, line ends
// left out, so whatever is in memory the file always loads again.
std::string FormatSettingsFile(const SettingsFileContents& contents);
// The 14 lines written when the file is created.
std::string FormatDefaultSettingsFile();

// Reads the bytes strictly where a value could be misread, leniently where
// an older file could hold what this program never writes. On success
// returns true. Listed in notes, and no
// reason to refuse: settings inside the range accepted but outside the
// values produced (they take their defaults), key lines that cannot be bound
// (the default key), names holding bytes a name typed here never holds (kept
// as they are). One ^Z at the very end is the DOS end-of-file mark. On
// failure returns false and names the line and the problem.
bool ParseSettingsFile(const std::string& bytes, SettingsFileContents& contents,
                       SettingsFileProblem& error, std::vector<SettingsFileProblem>& notes);

}  // namespace molvex
