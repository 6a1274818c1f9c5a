#include "platform/stroked_font.h"

namespace molvex {

namespace {

// Positions along the text are kept in tenths of a font unit: the full stop
// advances by a fractional amount.
constexpr int kTenths = 10;

// Hershey's full stop is 11 units wide, too wide for the dot leaders the
// game's screens line up; 8.7 units makes leaders of different lengths end
// in one column. The dot stays centred in its narrower cell.
constexpr int kFullStopLeftTenths = -50 + 11;
constexpr int kFullStopAdvanceTenths = 87;

// Rounds num/den to the nearest integer, halves up, for any sign of num.
int RoundDiv(int64_t num, int64_t den) {
  const int64_t twice = 2 * num + den;
  const int64_t quotient = twice / (2 * den);
  return static_cast<int>(twice % (2 * den) < 0 ? quotient - 1 : quotient);
}

const StrokedGlyph* GlyphOf(unsigned char code) {
  const StrokedFontData& font = TriplexFontData();
  const int index = code - font.firstCode;
  if (index < 0 || index >= font.glyphCount) return nullptr;
  return &font.glyphs[index];
}

int LeftTenths(unsigned char code, const StrokedGlyph& glyph) {
  return code == '.' ? kFullStopLeftTenths : glyph.left * kTenths;
}

int AdvanceTenths(unsigned char code, const StrokedGlyph& glyph) {
  return code == '.' ? kFullStopAdvanceTenths : (glyph.right - glyph.left) * kTenths;
}

int TextTenths(std::string_view text) {
  int tenths = 0;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (const StrokedGlyph* glyph = GlyphOf(code)) tenths += AdvanceTenths(code, *glyph);
  }
  return tenths;
}

}  // namespace

StrokeScale PlainStrokeScale(int size) { return {8 * size, 10}; }

StrokeScale UserStrokeScale(int mult, int div) { return {8 * mult, 10 * div}; }

int StrokedTextWidth(std::string_view text, StrokeScale across) {
  return RoundDiv(int64_t{TextTenths(text)} * across.num, int64_t{kTenths} * across.den);
}

int StrokedCapHeight(StrokeScale down) {
  return RoundDiv(int64_t{kStrokedBaseline - kStrokedCapTop} * down.num, down.den);
}

int StrokedCapDrop(StrokeScale down) {
  return RoundDiv(int64_t{kStrokedBaseline} * down.num, down.den);
}

void TraceStrokedText(std::string_view text, StrokeScale across, StrokeScale down,
                      const StrokeSegmentSink& segment) {
  const StrokePoint* points = TriplexFontData().points;
  int penTenths = 0;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    const StrokedGlyph* glyph = GlyphOf(code);
    if (!glyph) continue;
    const int originTenths = penTenths - LeftTenths(code, *glyph);
    bool penDown = false;
    int lastU = 0;
    int lastW = 0;
    for (int i = 0; i < glyph->pointCount; ++i) {
      const StrokePoint& point = points[glyph->firstPoint + i];
      if (point.x == kPenUp) {
        penDown = false;
        continue;
      }
      const int u = RoundDiv(int64_t{originTenths + point.x * kTenths} * across.num,
                             int64_t{kTenths} * across.den);
      const int w = RoundDiv(int64_t{point.y - kStrokedCapTop} * down.num, down.den);
      if (penDown) segment(lastU, lastW, u, w);
      penDown = true;
      lastU = u;
      lastW = w;
    }
    penTenths += AdvanceTenths(code, *glyph);
  }
}

}  // namespace molvex
