/*
 * Writes text to standard output and colours it through the console's attributes rather than
 * escape sequences. Write applies the colour stored by SetTextColour, saving the console's
 * attributes before the first change so that the destructor can restore them.
 */
#include "platform/os/console.h"

#include <windows.h>

#include <cstdio>

namespace molvex {
namespace {

// GetConsoleMode fails for a file or pipe, so redirected output gives null here and gets no
// colour.
HANDLE ConsoleOf(DWORD stream) {
  HANDLE handle = GetStdHandle(stream);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

// The console's colour numbers are the game's own: they are written as they are.
Console::Console() : terminal(ConsoleOf(STD_OUTPUT_HANDLE) != nullptr) {}

Console::~Console() {
  if (writtenColour < 0 || originalColour < 0) return;
  std::fflush(stdout);
  SetConsoleTextAttribute(ConsoleOf(STD_OUTPUT_HANDLE), static_cast<WORD>(originalColour));
}

void Console::SetTextColour(int newColour) { colour = newColour & 15; }

void Console::Write(const std::string& text, bool lineEnd) {
  // Text still buffered has to reach the console before the attribute changes, or it would show in
  // the new colour.
  std::fflush(stdout);
  HANDLE console = terminal ? ConsoleOf(STD_OUTPUT_HANDLE) : nullptr;
  if (console != nullptr && !text.empty() && colour != writtenColour) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (originalColour < 0 && GetConsoleScreenBufferInfo(console, &info)) {
      originalColour = info.wAttributes;
    }
    // The background the player's console has stays; only the letters change.
    const WORD background = static_cast<WORD>(originalColour < 0 ? 0 : originalColour & 0xF0);
    // An original 0x17 with colour 12 gives 0x10 | 0x0C = 0x1C.
    SetConsoleTextAttribute(console, static_cast<WORD>(background | colour));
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

bool StandardErrorIsTerminal() { return ConsoleOf(STD_ERROR_HANDLE) != nullptr; }

}  // namespace molvex
