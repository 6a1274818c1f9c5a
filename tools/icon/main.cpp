// molvex-icon: writes the game's icon in the hicolor sizes and, for the
// window, as a C++ header.
//
//   molvex-icon PNG_DIR HEADER
//   molvex-icon --web DIR
//
// PNG_DIR/<n>x<n>/apps/molvex.png for each size, HEADER with the 64x64
// pixels the window shows; or the browser page's favicon and app icons in
// DIR.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "icon_picture.h"
#include "platform/headless/png_writer.h"

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

// Only a pointer goes to the writer, so rgba must hold size * size * 4 bytes. The error text is
// dropped; callers report the failing path or directory themselves.
bool WritePng(const std::filesystem::path& path, int size, const std::vector<uint8_t>& rgba) {
  std::string error;
  return molvex::WriteRgbaPng(path.string(), rgba.data(), size, size, error);
}

// A failed open leaves the stream in a failed state, in which the writes do nothing, and the final
// cast returns false. The pixels must come from an icon of kWindowIconSize, since that constant is
// written beside them as their size.
bool WriteHeader(const std::filesystem::path& path, const std::vector<uint8_t>& rgba) {
  std::ofstream out(path);
  out << "#pragma once\n\n// Made by molvex-icon: the window's icon, " << kWindowIconSize << "x"
      << kWindowIconSize << " RGBA.\n\n#include <cstdint>\n\nnamespace molvex {\n\n"
      << "inline constexpr int kWindowIconSize = " << kWindowIconSize << ";\n"
      << "inline constexpr uint8_t kWindowIconPixels[] = {";
  // Sixteen values, or four pixels, go on a row: 64 x 64 x 4 = 16384 values make 1024 rows.
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    // Without the cast to int a uint8_t would be streamed as a character, not a number.
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(rgba[i]) << ",";
  }
  out << "\n};\n\n}  // namespace molvex\n";
  return static_cast<bool>(out);
}

// The page's background under the maskable icon, whose launcher may cut
// away anything outside the middle four fifths.
constexpr uint8_t kPageBackground[3] = {0x11, 0x11, 0x11};

// Draws the icon at four fifths of the size and centres it on an opaque background. For 512, inner
// is 409 and margin 51; integer division leaves 52 pixels on the right and bottom.
std::vector<uint8_t> DrawMaskableIcon(int size) {
  const int inner = size * 4 / 5;
  const int margin = (size - inner) / 2;
  const std::vector<uint8_t> icon = molvex::DrawIcon(inner);
  std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                            static_cast<std::size_t>(x)) *
                           4];
      // Must be tested before indexing icon, which has only inner x inner pixels; outside it the
      // source is null and counts as alpha 0.
      const bool inside = x >= margin && x < margin + inner && y >= margin && y < margin + inner;
      const uint8_t* in =
          inside ? &icon[(static_cast<std::size_t>(y - margin) * static_cast<std::size_t>(inner) +
                          static_cast<std::size_t>(x - margin)) *
                         4]
                 : nullptr;
      const int alpha = in ? in[3] : 0;
      // Blends by alpha over the background: a channel of 200 at alpha 128 over 17 gives (200 *
      // 128 + 17 * 127) / 255 = 108. Alpha 0 gives exactly the background.
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<uint8_t>(
            ((in ? in[c] : 0) * alpha + kPageBackground[c] * (255 - alpha)) / 255);
      }
      out[3] = 255;
    }
  }
  return rgba;
}

int WriteWebIcons(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  // The chain stops at the first failure, leaving the icons already written in place.
  const bool written = WritePng(dir / "favicon.png", 32, molvex::DrawIcon(32)) &&
                       WritePng(dir / "icon-192.png", 192, molvex::DrawIcon(192)) &&
                       WritePng(dir / "icon-512.png", 512, molvex::DrawIcon(512)) &&
                       WritePng(dir / "icon-maskable-512.png", 512, DrawMaskableIcon(512));
  if (written) return 0;
  std::cerr << "molvex-icon: cannot write the page's icons in " << dir.string() << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The count is checked first, so argv[1] exists when read; "--web" without a directory falls
  // through to the usage message.
  if (argc == 3 && std::string(argv[1]) == "--web") return WriteWebIcons(argv[2]);
  if (argc != 3) {
    std::cerr << "usage: molvex-icon PNG_DIR HEADER | molvex-icon --web DIR\n";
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
  // Comes last, so a failed PNG returns before the header is touched.
  if (!WriteHeader(argv[2], molvex::DrawIcon(kWindowIconSize))) {
    std::cerr << "molvex-icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
