/*
 * Writes pictures to disk as PNG files through libpng. For indexed pictures the pixels are checked
 * and the file opened first; a helper then drives libpng while its caller keeps the file handle
 * and the row table, so both are released whether or not encoding succeeds. Four-byte pixels take
 * libpng's simplified interface instead, which handles the file itself.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace molvex {
namespace {

// Frees the libpng structures on each return from EncodePng. The destroy call accepts pointers
// that are still null, which covers the early returns.
struct PngWriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriteState() { png_destroy_write_struct(&png, &info); }
};

// libpng reports errors by longjmp; everything that must be released on that
// path lives outside this function.
bool EncodePng(FILE* file, const uint8_t* pixels, int width, int height,
               const PresentedColours& palette, std::vector<png_bytep>& rows) {
  PngWriteState state;
  state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (state.png == nullptr) return false;
  state.info = png_create_info_struct(state.png);
  if (state.info == nullptr) return false;
  // Returns zero when first reached; a later libpng error jumps back here with a nonzero value.
  // state is filled before this point and not changed after it, so its destructor still sees the
  // right pointers.
  if (setjmp(png_jmpbuf(state.png))) return false;

  png_init_io(state.png, file);
  png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[kPaletteSize];
  for (std::size_t i = 0; i < kPaletteSize; ++i)
    colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(state.png, state.info, colours, kPaletteSize);
  const auto rowBytes = static_cast<std::size_t>(width);
  // Rows point into the caller's pixels without a copy: at width 640, row 2 starts at byte 1280.
  // The cast is needed because libpng's row type is not const.
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = const_cast<png_bytep>(pixels + y * rowBytes);
  png_set_rows(state.png, state.info, rows.data());
  // PACKING turns our one-index-per-byte rows into the file's 4-bit samples.
  png_write_png(state.png, state.info, PNG_TRANSFORM_PACKING, nullptr);
  return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, int width, int height,
                     const PresentedColours& palette, std::string& error) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < count; ++i) {
    // An index must fit the file's 4-bit samples. Checking before fopen leaves a file already at
    // path untouched when the pixels are refused.
    if (pixels[i] >= kPaletteSize) {
      error = "pixel " + std::to_string(i) + " is not a palette index";
      return false;
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  const bool encoded = EncodePng(file, pixels, width, height, palette, rows);
  // Closing flushes buffered data and can fail on its own, so its result counts as much as the
  // encoder's.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    error = path + ": cannot write the PNG file";
    std::remove(path.c_str());
    return false;
  }
  return true;
}

bool WriteRgbaPng(const std::string& path, const uint8_t* rgba, int width, int height,
                  std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng that the rows follow each other without gaps.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) != 0) return true;
  error = path + ": " + image.message;
  return false;
}

bool WriteVisualPagePng(const std::string& path, const GraphicsDevice& gfx, std::string& error) {
  return WriteIndexedPng(path, gfx.PagePixels(gfx.VisualPage()), kScreenWidth, kScreenHeight,
                         gfx.PresentedPalette(), error);
}

}  // namespace molvex
