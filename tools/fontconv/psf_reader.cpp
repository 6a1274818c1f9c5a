/*
 * Loads a PSF1 console font and picks out the bitmaps for codes kFirstCode to kLastCode. The whole
 * file is read into memory first, then the header gives the glyph count and height, which fix
 * where the glyphs end and the optional Unicode table begins. With a table, codes are looked up
 * through it; otherwise the code itself is the glyph number.
 */
#include <zlib.h>

#include <map>
#include <stdexcept>

#include "font_sources.h"

namespace fontconv {

namespace {

constexpr uint8_t kPsf1Magic0 = 0x36;
constexpr uint8_t kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint16_t kTableSeparator = 0xFFFF;
constexpr uint16_t kTableSequence = 0xFFFE;

std::vector<uint8_t> ReadGzip(const std::string& path) {
  // gzopen also reads files that are not compressed, passing their bytes through, so one path
  // serves both kinds.
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<uint8_t> bytes;
  uint8_t buffer[4096];
  int count;
  while ((count = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + count);
  gzclose(file);
  // The last count tells the end of the file (0) from an error (negative); it is tested after
  // gzclose so that the throw leaks no handle.
  if (count < 0) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// Code point to glyph number from the table after the glyphs: per glyph a
// list of 16-bit code points, then optional sequences, ended by 0xFFFF.
std::map<int, int> ReadUnicodeTable(const std::vector<uint8_t>& bytes, size_t offset,
                                    int glyphCount) {
  std::map<int, int> glyphOf;
  int glyph = 0;
  bool inSequence = false;
  for (size_t i = offset; i + 1 < bytes.size() && glyph < glyphCount; i += 2) {
    // Low byte first: 0x41 0x00 is code point 0x0041.
    const uint16_t value = static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
    if (value == kTableSeparator) {
      ++glyph;
      inSequence = false;
    } else if (value == kTableSequence) {
      inSequence = true;
    } else if (!inSequence) {
      // emplace keeps the first glyph listed for a code point and ignores later ones.
      glyphOf.emplace(value, glyph);
    }
  }
  return glyphOf;
}

}  // namespace

BitmapFont ReadPsfFont(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadGzip(path);
  if (bytes.size() < 4 || bytes[0] != kPsf1Magic0 || bytes[1] != kPsf1Magic1) {
    throw std::runtime_error(path + " is not a PSF1 font");
  }
  const int glyphCount = bytes[2] & kPsf1Mode512 ? 512 : 256;
  const int height = bytes[3];
  // One byte per glyph row after a 4-byte header: 256 glyphs of height 16 put the table at 4100.
  const size_t tableOffset = 4 + static_cast<size_t>(glyphCount * height);
  if (bytes.size() < tableOffset) throw std::runtime_error(path + " is truncated");
  std::map<int, int> glyphOf;
  if (bytes[2] & kPsf1ModeHasTable) glyphOf = ReadUnicodeTable(bytes, tableOffset, glyphCount);

  BitmapFont font;
  font.height = height;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const auto found = glyphOf.find(code);
    if (!glyphOf.empty() && found == glyphOf.end()) {
      throw std::runtime_error(path + " has no glyph for code " + std::to_string(code));
    }
    const int glyph = glyphOf.empty() ? code : found->second;
    const auto first = bytes.begin() + 4 + static_cast<ptrdiff_t>(glyph) * height;
    font.glyphs.emplace_back(first, first + height);
  }
  return font;
}

}  // namespace fontconv
