#pragma once

// Paths the program makes from a folder and a file name, as the system
// writes them: the messages that name such a file show it in the form the
// player knows from the system's own tools.

#include <string>

namespace molvex {

// The path of name in folder, with the system's separator between them and
// none doubled when folder ends in one; an empty folder gives name alone.
// On Windows the folder's '/' separators become '\' too, so no message
// shows both; a drive alone ("C:") stays that drive's current folder.
std::string PathInFolder(const std::string& folder, const std::string& name);

}  // namespace molvex
