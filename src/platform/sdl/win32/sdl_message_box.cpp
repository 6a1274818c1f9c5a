#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include "platform/os/console.h"

namespace molvex {

// Windows shows a box in the program's own process, and ends it with the
// process; a game closed from outside goes through its window, not signals.
bool ShowErrorBox(const std::string& text, int) {
  if (text.empty() || StandardErrorIsTerminal()) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "MolVeX", text.c_str(), nullptr) == 0;
}

}  // namespace molvex
