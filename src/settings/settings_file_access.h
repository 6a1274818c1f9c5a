#pragma once

// Reading and writing HIGH.MLV where it lives, and what the program says
// when it cannot.

#include <string>

#include "settings/settings_file.h"
#include "settings/settings_file_contents.h"

namespace molvex {

class Platform;

// How the start-up, and the browser page's file check, name what is wrong
// with a file: its size, or the line and the problem found there.
std::string TooLargeSettingsFileText();
std::string SettingsFileLineText(const SettingsFileProblem& problem);

// Locks the file for the program's life, removes the temporary files a
// killed run left, then reads the file, or creates it with the defaults.
// Ends the program (ProgramExit) with a message naming the file and line on
// a bad file, and when another program holds the lock.
SettingsFileContents LoadSettingsFile(SettingsFile& file, Platform& platform);
void SaveSettingsFile(SettingsFile& file, const SettingsFileContents& contents);
// At shutdown: retries a failed save; ends the program with the store
// error's exit status (StoreErrorExitStatus) when it still fails.
void CloseSettingsFile(SettingsFile& file, const SettingsFileContents& contents,
                       Platform& platform);
// A start-up that stops before the display is up leaves no file behind that
// the load created.
void RemoveCreatedSettingsFile(SettingsFile& file);
// Drops the lock once nothing is saved any more, before anything (a message
// box) can keep the program waiting.
void ReleaseSettingsFile(SettingsFile& file);

}  // namespace molvex
