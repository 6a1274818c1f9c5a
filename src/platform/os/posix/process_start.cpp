/*
 * Supplies an empty start-up step and the help texts, with null for the README's name.
 */
#include "platform/os/process_start.h"

namespace molvex {

void PrepareProcess() {}

SystemHelp HelpForThisSystem() {
  return {
      "From the desktop menu the game runs in $XDG_DATA_HOME/molvex\n"
      "(by default ~/.local/share/molvex).",
      nullptr, " and the manual page molvex(6)"};
}

}  // namespace molvex
