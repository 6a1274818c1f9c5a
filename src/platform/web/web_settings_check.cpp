// The check behind the page's "Load HIGH.MLV...": a file from the player's
// disk must pass the same strict reading as the stored file does at start.

#include <emscripten.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_file_format.h"

namespace {

// The problem with the file as the start-up names it, or "" for a good file.
std::string ProblemOf(const std::string& bytes) {
  if (bytes.size() > molvex::kSettingsFileSizeLimit) return molvex::TooLargeSettingsFileText();
  molvex::SettingsFileContents contents;
  molvex::SettingsFileProblem problem;
  std::vector<molvex::SettingsFileProblem> notes;
  if (molvex::ParseSettingsFile(bytes, contents, problem, notes)) return "";
  return molvex::SettingsFileLineText(problem);
}

}  // namespace

// Called by the page between two waits of the game. The page frees the
// answer.
extern "C" EMSCRIPTEN_KEEPALIVE char* MolvexCheckSettingsFile(const char* bytes,
                                                              std::size_t length) {
  return strdup(ProblemOf(std::string(bytes, length)).c_str());
}
