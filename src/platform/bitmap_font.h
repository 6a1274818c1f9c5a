#pragma once

// The 8x8 VGA console font, compiled in from the console font package.

#include <cstdint>

namespace molvex {

constexpr int kBitmapCellWidth = 8;

struct BitmapFontData {
  int firstCode;
  int glyphCount;
  int height;           // rows per glyph
  const uint8_t* rows;  // glyphCount * height rows, bit 7 leftmost
};

// Generated at build time by molvex-fontconv.
const BitmapFontData& VgaFontData();

// The rows of a code's glyph; codes the font lacks (controls, 127 and up)
// come out blank, keeping their cell.
const uint8_t* BitmapGlyphRows(unsigned char code);
int BitmapCellHeight();

}  // namespace molvex
