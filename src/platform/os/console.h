#pragma once

// The text console the banner goes to: standard output, in the 16 console
// colours where it is a console or terminal, plain text otherwise.

#include <string>

namespace molvex {

class Console {
 public:
  Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  // Puts the console's own foreground colour back.
  ~Console();

  void SetTextColour(int colour);
  void Write(const std::string& text, bool lineEnd);
  void WriteError(const std::string& text);

 private:
  bool terminal;
  int colour = 7;
  int writtenColour = -1;
  // What the console showed before the first colour was written, where the
  // system says (Windows); -1 elsewhere.
  [[maybe_unused]] int originalColour = -1;
};

// SGR foreground code of console colour 0..15 (30..37, 90..97), for
// terminals that take ANSI escapes (POSIX systems).
int AnsiForegroundCode(int colour);

// True when standard error goes to a person at a console or terminal: what
// the game writes there is then read, and needs no message box as well.
bool StandardErrorIsTerminal();

}  // namespace molvex
