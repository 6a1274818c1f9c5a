/*
 * Reads and writes whole files in binary mode, so that line ends such as \r\n pass through
 * unchanged.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

namespace molvex::test {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace molvex::test
