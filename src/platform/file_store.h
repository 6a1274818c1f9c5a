#pragma once

// The little file access the game needs, kept out of game code so that the
// settings file logic stays plain and testable.

#include <cstddef>
#include <string>

namespace molvex {

struct FileReadResult {
  enum Status { Ok, Missing, Unreadable, TooLarge } status = Missing;
  std::string bytes;
  int error = 0;  // errno when Unreadable
};

// Reads a whole file, refusing files larger than limit bytes.
FileReadResult ReadWholeFile(const std::string& path, std::size_t limit);

// Replaces path with bytes so that a crash or a full disk never leaves a
// truncated or mixed file: a temporary file in the same directory, flushed to
// disk, renamed over path. Where the directory allows no new file but path
// itself is writable, rewrites path in place. A path that exists but is not
// writable is left alone. Returns 0 or the errno.
int WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace molvex
