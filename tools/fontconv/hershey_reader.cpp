#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "font_sources.h"

namespace fontconv {

namespace {

// Hershey coordinates are letters offset from 'R'; " R" lifts the pen.
int Coordinate(char c) { return c - 'R'; }

// A few glyphs carry no width (Roman Triplex's "J" has both edges at -8);
// give them the two units of side bearing the other capitals have.
void RepairExtents(HersheyGlyph& glyph) {
  if (glyph.right > glyph.left || glyph.strokes.empty()) return;
  int minX = glyph.strokes[0][0][0];
  int maxX = minX;
  for (const auto& stroke : glyph.strokes) {
    for (const auto& point : stroke) {
      minX = std::min(minX, point[0]);
      maxX = std::max(maxX, point[0]);
    }
  }
  glyph.left = minX - 2;
  glyph.right = maxX + 2;
}

// A glyph record: 5 columns of number, 3 of vertex count (the extents pair
// included), then the pairs. Long records may run on over several lines.
HersheyGlyph ParseRecord(std::ifstream& in, std::string line) {
  if (line.size() < 10) throw std::runtime_error("short glyph record: " + line);
  const int pairs = std::stoi(line.substr(5, 3));
  std::string data = line.substr(8);
  while (static_cast<int>(data.size()) < 2 * pairs && std::getline(in, line)) data += line;
  if (static_cast<int>(data.size()) < 2 * pairs) throw std::runtime_error("truncated glyph record");
  HersheyGlyph glyph;
  glyph.left = Coordinate(data[0]);
  glyph.right = Coordinate(data[1]);
  glyph.strokes.emplace_back();
  for (std::size_t i = 1; i < static_cast<std::size_t>(pairs); ++i) {
    const char x = data[2 * i];
    const char y = data[2 * i + 1];
    if (x == ' ' && y == 'R') {
      glyph.strokes.emplace_back();
    } else {
      glyph.strokes.back().push_back({Coordinate(x), Coordinate(y)});
    }
  }
  std::erase_if(glyph.strokes, [](const auto& stroke) { return stroke.empty(); });
  RepairExtents(glyph);
  return glyph;
}

}  // namespace

std::vector<HersheyGlyph> ReadHersheyFont(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<HersheyGlyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    glyphs.push_back(ParseRecord(in, line));
  }
  return glyphs;
}

}  // namespace fontconv
