#pragma once

// The stroked font: Hershey Roman Triplex, compiled in from the Hershey font
// package. Glyphs are polylines in font units, drawn as one-pixel lines.

#include <cstdint>
#include <functional>
#include <string_view>

namespace molvex {

// A point's x of kPenUp lifts the pen between two strokes of a glyph.
constexpr int8_t kPenUp = -128;

struct StrokePoint {
  int8_t x;  // from the glyph's centre
  int8_t y;  // down; capitals run from kStrokedCapTop to kStrokedBaseline
};

struct StrokedGlyph {
  int8_t left;  // advance edges relative to the centre
  int8_t right;
  uint16_t firstPoint;
  uint16_t pointCount;
};

struct StrokedFontData {
  int firstCode;
  int glyphCount;
  const StrokedGlyph* glyphs;
  const StrokePoint* points;
};

// Generated at build time by molvex-fontconv.
const StrokedFontData& TriplexFontData();

constexpr int kStrokedCapTop = -12;
constexpr int kStrokedBaseline = 9;

// Pixels per font unit as an exact ratio, so that layout is the same on
// every machine.
struct StrokeScale {
  int num;
  int den;
};

// Plain size n draws 0.8 * n pixels per font unit.
StrokeScale PlainStrokeScale(int size);
// A user character size mult/div scales size 1.
StrokeScale UserStrokeScale(int mult, int div);

int StrokedTextWidth(std::string_view text, StrokeScale across);
// Pixels from the top of the capitals down to the baseline.
int StrokedCapHeight(StrokeScale down);
// Horizontal text is justified by a box one cap height tall whose bottom is
// the glyphs' origin line, nine units above the baseline, so the capitals hang
// nine units below the box. The screens are laid out against that box: the
// circled mark on the title, the numbers in the score box, the labels in the
// option bar and the menu items in the dialog frame all sit centred on it.
// The one vertical label stands just left of the height column and is placed
// by its capitals themselves, so that its descender stays clear of the column.
int StrokedCapDrop(StrokeScale down);

// Every stroke segment of the text, in pixels: u along the text from the
// start of its first advance, w down from the top of the capitals. Codes the
// font lacks are left out and take no room.
using StrokeSegmentSink = std::function<void(int u0, int w0, int u1, int w1)>;
void TraceStrokedText(std::string_view text, StrokeScale across, StrokeScale down,
                      const StrokeSegmentSink& segment);

}  // namespace molvex
