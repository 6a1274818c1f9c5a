#pragma once

// The text console the banner goes to: standard output, in the 16 console
// colours as ANSI escapes when it is a terminal, plain text otherwise.

#include <string>

namespace molvex {

// SGR foreground code of console colour 0..15 (30..37, 90..97).
int AnsiForegroundCode(int colour);

class Console {
 public:
  Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  // Puts the terminal's own foreground colour back.
  ~Console();

  void SetTextColour(int colour);
  void Write(const std::string& text, bool lineEnd);
  void WriteError(const std::string& text);

 private:
  bool terminal;
  int colour = 7;
  int writtenColour = -1;
};

}  // namespace molvex
