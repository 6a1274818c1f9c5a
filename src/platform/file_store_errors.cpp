#include <array>
#include <string>

#include "platform/file_store.h"
#include "platform/os/store_words.h"

namespace molvex {
namespace {

struct ErrorWords {
  const char* text;
  int exitStatus;
};

// The exit statuses are the numbers Linux gives the same failures, which
// the game's exit status has been since it first saved a file; other
// systems give the same numbers. A special file's text names the system's
// own kind of one (ReplacedBySpecial, below).
constexpr std::array<ErrorWords, 13> kErrorWords{{
    {"no error", 0},
    {"No such file or directory", 2},
    {"a part of its path is not a folder", 20},
    {"Permission denied", 13},
    {"Read-only file system", 30},
    {"No space left on device", 28},
    {"it is in use by another Molvex", 11},
    {"another program has it open", 16},
    {"the file system offers no locks", 37},
    {"a link has been put in its place, and the game never writes through one", 40},
    {"it is a folder, not a file", 21},
    {"", 19},
    {"Input/output error", 5},
}};

const ErrorWords& WordsOf(StoreError error) {
  const auto index = static_cast<std::size_t>(error);
  return kErrorWords[index < kErrorWords.size() ? index : kErrorWords.size() - 1];
}

}  // namespace

std::string StoreErrorText(StoreError error) {
  if (error == StoreError::ReplacedBySpecial) {
    return std::string("it is a special file (such as ") + StoreWordsOfThisSystem().specialFile +
           "), not a regular file";
  }
  return WordsOf(error).text;
}

std::string FolderReadingAdvice() { return StoreWordsOfThisSystem().allowReadingFolder; }

int StoreErrorExitStatus(StoreError error) {
  const int status = WordsOf(error).exitStatus;
  return status != 0 ? status : 1;
}

}  // namespace molvex
