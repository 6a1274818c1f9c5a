#pragma once

// Files as bytes, for tests that check what the program reads and writes.

#include <string>

namespace molvex::test {

// HIGH.MLV as the game writes it when it finds none: the default keys and
// options, no high scores.
inline const std::string kDefaultSettingsFile =
    "j\r\nl\r\nk\r\nx\r\n \r\n,\r\nn\r\n0\r\n0\r\n0\r\n0\r\n3\r\n40\r\n1\r\n";

// The whole file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace molvex::test
