/*
 * Looks up a character's glyph rows in the compiled-in font, with a shared blank glyph for codes
 * outside its range.
 */
#include "platform/bitmap_font.h"

namespace molvex {

namespace {

constexpr uint8_t kBlankRows[32] = {};

}  // namespace

const uint8_t* BitmapGlyphRows(unsigned char code) {
  const BitmapFontData& font = VgaFontData();
  const int glyph = code - font.firstCode;
  if (glyph < 0 || glyph >= font.glyphCount) return kBlankRows;
  return font.rows + glyph * font.height;
}

int BitmapCellHeight() { return VgaFontData().height; }

}  // namespace molvex
