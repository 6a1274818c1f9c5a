/*
 * Reads a palette PNG into one index per pixel plus its colours. The file is read twice: first the
 * raw header for the stored bit depth, then from the start through libpng for everything else.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstdio>

namespace molvex {
namespace {

struct PngReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on each return from Decode, early ones included; libpng accepts pointers that are still
  // null.
  ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

bool Decode(FILE* file, IndexedPicture& picture) {
  PngReadState state;
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (state.png == nullptr) return false;
  state.info = png_create_info_struct(state.png);
  if (state.info == nullptr) return false;
  // libpng reports an error by jumping back to this point, where setjmp then returns nonzero, so
  // it must come before the first call that reads the file.
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_init_io(state.png, file);
  // Packing spreads 1, 2 and 4 bit pixels to a byte each, which lets the rows be copied as indices
  // below.
  png_read_png(state.png, state.info, PNG_TRANSFORM_PACKING, nullptr);
  if (png_get_color_type(state.png, state.info) != PNG_COLOR_TYPE_PALETTE) return false;
  picture.width = static_cast<int>(png_get_image_width(state.png, state.info));
  picture.height = static_cast<int>(png_get_image_height(state.png, state.info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(state.png, state.info, &colours, &count);
  for (int i = 0; i < count; ++i) {
    picture.palette.push_back(Rgb{colours[i].red, colours[i].green, colours[i].blue});
  }
  png_bytepp rows = png_get_rows(state.png, state.info);
  for (int y = 0; y < picture.height; ++y) {
    picture.pixels.insert(picture.pixels.end(), rows[y], rows[y] + picture.width);
  }
  return true;
}

}  // namespace

std::optional<IndexedPicture> ReadIndexedPng(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  IndexedPicture picture;
  // The bit depth as stored: byte 24 of the file, in the header chunk. What
  // libpng reports is the depth after unpacking.
  unsigned char header[25] = {};
  if (std::fread(header, 1, sizeof header, file) == sizeof header) picture.bitDepth = header[24];
  std::rewind(file);
  const bool ok = Decode(file, picture);
  std::fclose(file);
  if (!ok) return std::nullopt;
  return picture;
}

}  // namespace molvex
