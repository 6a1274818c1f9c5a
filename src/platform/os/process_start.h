#pragma once

// What the system needs done when the game starts, before it reads its
// command line.

namespace molvex {

// On Windows the game is a windowed program, which has no console of its
// own: it writes to the console it was started from, if any. Started where
// the program itself lies (as the Start menu's entry and Explorer do), it
// moves into the player's folder, %APPDATA%\Molvex, made when missing.
// On Linux the desktop entry's launcher chooses the folder, and standard
// output is the terminal's already: nothing to do.
void PrepareProcess();

// What --help says that differs between systems.
struct SystemHelp {
  // Where a start from the system's menu runs the game: a sentence, with
  // the help text's line breaks.
  const char* menuStart;
  // The README's name where it lies beside the program; null where the
  // package puts it elsewhere.
  const char* readmeBesideProgram;
  // The other documents, as the words after the README's name ("" for none).
  const char* otherDocuments;
};

SystemHelp HelpForThisSystem();

}  // namespace molvex
