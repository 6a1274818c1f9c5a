/*
 * Judges a settings file's bytes by size first and then by a full parse, and answers with the
 * refusal text.
 */
#include "shell/settings_file_check.h"

#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_file_access.h"
#include "settings/settings_file_format.h"

namespace molvex {

std::string SettingsFileRefusal(const std::string& bytes) {
  if (bytes.size() > kSettingsFileSizeLimit) return TooLargeSettingsFileText();
  SettingsFileContents contents;
  SettingsFileProblem problem;
  // Notes alone do not refuse a file, so they are dropped here.
  std::vector<SettingsFileProblem> notes;
  if (ParseSettingsFile(bytes, contents, problem, notes)) return "";
  return SettingsFileLineText(problem);
}

}  // namespace molvex
