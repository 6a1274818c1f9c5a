/*
 * Copies SDL's base path into a string, then frees the buffer SDL allocated.
 */
#include "platform/sdl/sdl_program_folder.h"

#include <SDL.h>

namespace molvex {

std::string ProgramFolder() {
  char* folder = SDL_GetBasePath();
  if (folder == nullptr) return "";
  std::string text = folder;
  SDL_free(folder);
  return text;
}

}  // namespace molvex
