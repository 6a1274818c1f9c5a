/*
 * Writes text to standard output and sends an ANSI colour sequence first when the colour differs
 * from the last one sent. SetTextColour only stores the choice, Write sends it, and the destructor
 * resets the foreground if any was sent.
 */
#include "platform/os/console.h"

#include <unistd.h>

#include <cstdio>

namespace molvex {
namespace {

// Console colour numbers run blue-green-red in their low bits, ANSI's
// red-green-blue, so the two low bits trade places.
constexpr int kAnsiOfConsole[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int AnsiForegroundCode(int colour) {
  // Bit 3 picks the bright range: colour 12 gives 90 + 1 = 91, colour 1 gives 30 + 4 = 34.
  const int base = (colour & 8) ? 90 : 30;
  return base + kAnsiOfConsole[colour & 7];
}

Console::Console() : terminal(isatty(STDOUT_FILENO) == 1) {}

Console::~Console() {
  if (writtenColour >= 0) {
    std::fputs("\x1b[39m", stdout);
    std::fflush(stdout);
  }
}

void Console::SetTextColour(int newColour) { colour = newColour & 15; }

void Console::Write(const std::string& text, bool lineEnd) {
  if (terminal && !text.empty() && colour != writtenColour) {
    std::fprintf(stdout, "\x1b[%dm", AnsiForegroundCode(colour));
    writtenColour = colour;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (lineEnd) std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Console::WriteError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace molvex
