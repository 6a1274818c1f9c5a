// molvex-icon: writes the game's icon in the hicolor sizes and, for the
// window, as a C++ header.
//
//   molvex-icon PNG_DIR HEADER
//
// PNG_DIR/<n>x<n>/apps/molvex.png for each size, HEADER with the 64x64
// pixels the window shows.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "icon_picture.h"
#include "platform/headless/png_writer.h"

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

bool WritePng(const std::filesystem::path& path, int size, const std::vector<uint8_t>& rgba) {
  std::string error;
  return molvex::WriteRgbaPng(path.string(), rgba.data(), size, size, error);
}

bool WriteHeader(const std::filesystem::path& path, const std::vector<uint8_t>& rgba) {
  std::ofstream out(path);
  out << "#pragma once\n\n// Made by molvex-icon: the window's icon, " << kWindowIconSize << "x"
      << kWindowIconSize << " RGBA.\n\n#include <cstdint>\n\nnamespace molvex {\n\n"
      << "inline constexpr int kWindowIconSize = " << kWindowIconSize << ";\n"
      << "inline constexpr uint8_t kWindowIconPixels[] = {";
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(rgba[i]) << ",";
  }
  out << "\n};\n\n}  // namespace molvex\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: molvex-icon PNG_DIR HEADER\n";
    return 2;
  }
  const std::filesystem::path pngDir = argv[1];
  for (int size : kIconSizes) {
    const std::filesystem::path dir =
        pngDir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    if (!WritePng(dir / "molvex.png", size, molvex::DrawIcon(size))) {
      std::cerr << "molvex-icon: cannot write " << (dir / "molvex.png").string() << "\n";
      return 1;
    }
  }
  if (!WriteHeader(argv[2], molvex::DrawIcon(kWindowIconSize))) {
    std::cerr << "molvex-icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
