/*
 * Shows a non-empty error text in SDL's simple message box unless standard error is a terminal.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>
#include <unistd.h>

namespace molvex {

bool ShowErrorBox(const std::string& text) {
  if (text.empty() || isatty(STDERR_FILENO) == 1) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "MolVeX", text.c_str(), nullptr) == 0;
}

}  // namespace molvex
