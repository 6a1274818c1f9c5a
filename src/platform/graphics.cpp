#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace molvex {

namespace {

constexpr int kPagePixels = kScreenWidth * kScreenHeight;

// Compared inline, eight bytes at a time: for a cell's short rows the call
// to memcmp costs more than the comparing.
bool SameBytes(const uint8_t* a, const uint8_t* b, std::size_t count) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t x = 0;
    uint64_t y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The close-dot fill: one dot in every other row, every fourth column,
// the rows offset by two. Bit 7 is the leftmost pixel; aligned to the screen.
constexpr uint8_t kCloseDotPattern[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

// Vertical over horizontal radius: the 640x350 raster shown at 4:3 has
// pixels 1.37 times as tall as they are wide.
constexpr double kCircleAspect = 0.729;

// The EGA's 64 colours: bits 2,1,0 add two thirds of red, green, blue and
// bits 5,4,3 one third, on the 0..63 scale.
constexpr Rgb EgaColour(int number) {
  auto component = [number](int strongBit, int weakBit) {
    return static_cast<uint8_t>(((number >> strongBit) & 1) * 42 + ((number >> weakBit) & 1) * 21);
  };
  return Rgb{component(2, 5), component(1, 4), component(0, 3)};
}

bool OnPage(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

void Order(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

// How many of the n bytes from p equal value before the first that does
// not (n when all do); eight at a time where it can.
int FirstDifferent(const uint8_t* p, int n, uint8_t value) {
  const uint64_t pattern = 0x0101010101010101ull * value;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    if (word != pattern) break;
  }
  while (i < n && p[i] == value) ++i;
  return i;
}

// Where the last of the n bytes from p that differs from value lies; -1
// when none does.
int LastDifferent(const uint8_t* p, int n, uint8_t value) {
  const uint64_t pattern = 0x0101010101010101ull * value;
  int end = n;
  for (; end >= 8; end -= 8) {
    uint64_t word;
    std::memcpy(&word, p + end - 8, sizeof word);
    if (word != pattern) break;
  }
  while (end > 0 && p[end - 1] == value) --end;
  return end - 1;
}

// Bresenham's line from (x1, y1) to (x2, y2), both ends included, each
// pixel visited once: the longer axis steps at every pixel, the error
// decides the other. Only the part on the page is drawn; as both
// coordinates move one way only, that part is one piece, so the walk skips
// up to it and, when the line ends on the page, draws the rest without
// looking for an edge.
class LineWalk {
 public:
  LineWalk(int x1, int y1, int x2, int y2)
      : x(x1),
        y(y1),
        endX(x2),
        endY(y2),
        dx(std::abs(x2 - x1)),
        dy(std::abs(y2 - y1)),
        stepX(x1 < x2 ? 1 : -1),
        stepY(y1 < y2 ? 1 : -1),
        error(dx - dy) {}

  // Draws the line; true when a pixel changed.
  template <PutOp op>
  bool Draw(uint8_t* pixels, uint8_t value) {
    while (!OnPage(x, y)) {
      if (AtEnd()) return false;
      Step();
    }
    return OnPage(endX, endY) ? DrawToEnd<op>(pixels, value) : DrawToEdge<op>(pixels, value);
  }

 private:
  static bool Write(uint8_t& pixel, uint8_t value, PutOp op) {
    if (op == XORPut) {
      pixel ^= value;
      return value != 0;
    }
    const bool differs = pixel != value;
    pixel = value;
    return differs;
  }
  bool AtEnd() const { return dx >= dy ? x == endX : y == endY; }
  void Step() {
    const int twice = 2 * error;
    if (dx >= dy) {
      error -= dy;
      if (twice < dx) {
        error += dx;
        y += stepY;
      }
      x += stepX;
    } else {
      if (twice > -dy) {
        error -= dy;
        x += stepX;
      }
      error += dx;
      y += stepY;
    }
  }

  // Each pixel checked against the edges; the walk stops where it leaves.
  template <PutOp op>
  bool DrawToEdge(uint8_t* pixels, uint8_t value) {
    bool changed = false;
    for (;;) {
      changed |= Write(pixels[y * kScreenWidth + x], value, op);
      if (AtEnd()) return changed;
      Step();
      if (!OnPage(x, y)) return changed;
    }
  }

  // The same steps as Step over a pointer into the page, which is all the
  // loop of the play screen's long lines does.
  template <PutOp op>
  bool DrawToEnd(uint8_t* pixels, uint8_t value) {
    uint8_t* pixel = pixels + y * kScreenWidth + x;
    const int rowStep = stepY * kScreenWidth;
    bool changed = false;
    if (dx >= dy) {
      for (int left = std::abs(endX - x);; --left) {
        changed |= Write(*pixel, value, op);
        if (left == 0) break;
        const int twice = 2 * error;
        error -= dy;
        pixel += stepX;
        if (twice < dx) {
          error += dx;
          pixel += rowStep;
        }
      }
    } else {
      for (int left = std::abs(endY - y);; --left) {
        changed |= Write(*pixel, value, op);
        if (left == 0) break;
        const int twice = 2 * error;
        if (twice > -dy) {
          error -= dy;
          pixel += stepX;
        }
        error += dx;
        pixel += rowStep;
      }
    }
    return changed;
  }

  int x;
  int y;
  const int endX;
  const int endY;
  const int dx;
  const int dy;
  const int stepX;
  const int stepY;
  int error;
};

// The midpoint ellipse with radii a across and b down, one quadrant from
// (0, b) to (a, 0), in two regions: where the curve is flatter than 45
// degrees x steps every pixel, beyond that y does.
template <typename Visit>
void WalkEllipseQuadrant(int64_t a, int64_t b, Visit visit) {
  const int64_t a2 = a * a;
  const int64_t b2 = b * b;
  int64_t x = 0;
  int64_t y = b;
  // Decision values scaled by 4 to stay in integers.
  int64_t d = 4 * b2 - 4 * a2 * b + a2;
  while (b2 * x < a2 * y) {
    visit(static_cast<int>(x), static_cast<int>(y));
    if (d >= 0) {
      d += 4 * a2 * (2 - 2 * y);
      --y;
    }
    d += 4 * b2 * (2 * x + 3);
    ++x;
  }
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    visit(static_cast<int>(x), static_cast<int>(y));
    if (d <= 0) {
      d += 4 * b2 * (2 * x + 2);
      ++x;
    }
    d += 4 * a2 * (3 - 2 * y);
    --y;
  }
}

}  // namespace

int HardwareColourOfIndex(int index) {
  if (index == 6) return 20;
  if (index >= 8) return 56 + (index - 8);
  return index;
}

GraphicsDevice::GraphicsDevice() {
  for (auto& page : pages) page.assign(kPagePixels, 0);
  ResetState();
}

void GraphicsDevice::ResetState() {
  for (int n = 0; n < kHardwareColourCount; ++n) HardwareColour(n) = EgaColour(n);
  activePage = 0;
  visualPage = 0;
  colour = 15;
  fillStyle = SolidFill;
  fillColour = 15;
  writeMode = CopyPut;
  font = DefaultFont;
  direction = HorizDir;
  charSize = 1;
  userCharSize = false;
  multX = divX = multY = divY = 1;
  justifyH = LeftText;
  justifyV = TopText;
}

void PageRect::Add(const PageRect& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

PageRect GraphicsDevice::TakeChangedArea(int page) {
  const auto index = static_cast<std::size_t>(page);
  const PageRect area = changedArea[index];
  changedArea[index] = {};
  return area;
}

void GraphicsDevice::MarkChanged(int x1, int y1, int x2, int y2) {
  ++pageVersion[static_cast<std::size_t>(activePage)];
  changedArea[static_cast<std::size_t>(activePage)].Add({x1, y1, x2 + 1, y2 + 1});
}

void GraphicsDevice::SetGraphMode() {
  for (int page = 0; page < kPageCount; ++page) {
    std::fill(Page(page).begin(), Page(page).end(), uint8_t{0});
    ++pageVersion[static_cast<std::size_t>(page)];
    changedArea[static_cast<std::size_t>(page)] = PageRect::Whole();
  }
  ResetState();
  ++paletteVersion;
}

void GraphicsDevice::SetActivePage(int page) {
  if (page >= 0 && page < kPageCount) activePage = page;
}

void GraphicsDevice::SetVisualPage(int page) {
  if (page >= 0 && page < kPageCount) visualPage = page;
}

void GraphicsDevice::ClearDevice() {
  std::fill(Page(activePage).begin(), Page(activePage).end(), uint8_t{0});
  MarkChanged(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

void GraphicsDevice::SetColor(int newColour) { colour = newColour & 15; }

void GraphicsDevice::SetFillStyle(FillStyle style, int newFillColour) {
  fillStyle = style;
  fillColour = newFillColour & 15;
}

void GraphicsDevice::SetWriteMode(PutOp mode) { writeMode = mode; }

// Every single-pixel write goes through here or PlotXor, so the page
// version moves exactly when a pixel really changes.
void GraphicsDevice::Plot(int x, int y, int value) {
  if (!OnPage(x, y)) return;
  uint8_t& pixel = ActivePixels()[y * kScreenWidth + x];
  if (pixel == value) return;
  pixel = static_cast<uint8_t>(value);
  MarkChanged(x, y, x, y);
}

void GraphicsDevice::PlotXor(int x, int y, int value) {
  if (!OnPage(x, y) || value == 0) return;
  ActivePixels()[y * kScreenWidth + x] ^= static_cast<uint8_t>(value);
  MarkChanged(x, y, x, y);
}

void GraphicsDevice::Commit(const ChangedPixels& changes) {
  if (changes.Empty()) return;
  MarkChanged(changes.left, changes.top, changes.right, changes.bottom);
}

void GraphicsDevice::PlotSpan(int x1, int x2, int y, int value, PutOp op) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  if (x1 > x2) return;
  uint8_t* row = ActivePixels() + y * kScreenWidth;
  const auto byte = static_cast<uint8_t>(value);
  if (op == XORPut) {
    if (byte == 0) return;
    for (int x = x1; x <= x2; ++x) row[x] ^= byte;
    MarkChanged(x1, y, x2, y);
    return;
  }
  // Only the pixels from the first to the last that differ are written and marked.
  const int first = x1 + FirstDifferent(row + x1, x2 - x1 + 1, byte);
  if (first > x2) return;
  const int last = x1 + LastDifferent(row + x1, x2 - x1 + 1, byte);
  std::memset(row + first, byte, static_cast<std::size_t>(last - first + 1));
  MarkChanged(first, y, last, y);
}

void GraphicsDevice::Bar(int x1, int y1, int x2, int y2) {
  Order(x1, x2);
  Order(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  if (fillStyle == CloseDotFill) {
    ChangedPixels changes;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        PlotInto(changes, x, y, (kCloseDotPattern[y & 7] & (0x80 >> (x & 7))) ? fillColour : 0);
      }
    }
    Commit(changes);
    return;
  }
  // Rows that already hold the colour stay as they are; from the first row
  // that differs to the last, every row is filled and marked from x1 to x2
  // (a row between that already held the colour is written with what it holds).
  const uint8_t value = fillStyle == EmptyFill ? 0 : static_cast<uint8_t>(fillColour);
  const auto width = static_cast<std::size_t>(x2 - x1 + 1);
  std::array<uint8_t, kScreenWidth> filled;
  std::memset(filled.data(), value, width);
  uint8_t* const origin = ActivePixels() + x1;
  auto differs = [&](int y) {
    return std::memcmp(origin + y * kScreenWidth, filled.data(), width) != 0;
  };
  while (y1 <= y2 && !differs(y1)) ++y1;
  while (y2 >= y1 && !differs(y2)) --y2;
  if (y1 > y2) return;
  if (width == kScreenWidth) {
    std::memset(origin + y1 * kScreenWidth, value, width * static_cast<std::size_t>(y2 - y1 + 1));
  } else {
    for (int y = y1; y <= y2; ++y) std::memset(origin + y * kScreenWidth, value, width);
  }
  MarkChanged(x1, y1, x2, y2);
}

// Each outline pixel is drawn once, so an XOR rectangle drawn twice leaves
// the page as it was, corners included.
void GraphicsDevice::Rectangle(int x1, int y1, int x2, int y2) {
  Order(x1, x2);
  Order(y1, y2);
  PlotSpan(x1, x2, y1, colour, writeMode);
  if (y2 != y1) PlotSpan(x1, x2, y2, colour, writeMode);
  if (writeMode == XORPut) {
    for (int y = y1 + 1; y < y2; ++y) {
      PlotXor(x1, y, colour);
      if (x2 != x1) PlotXor(x2, y, colour);
    }
    return;
  }
  ChangedPixels changes;
  for (int y = y1 + 1; y < y2; ++y) {
    PlotInto(changes, x1, y, colour);
    PlotInto(changes, x2, y, colour);
  }
  Commit(changes);
}

void GraphicsDevice::Line(int x1, int y1, int x2, int y2) {
  PlotLine(x1, y1, x2, y2, colour, writeMode);
}

// Bresenham's line, both end points included, each pixel visited once. The
// play screen's fans draw a few hundred long lines, so the walk writes the
// page's bytes itself, checks the page's edges only where it may cross them
// and marks the change once, over the line's box on the page.
void GraphicsDevice::PlotLine(int x1, int y1, int x2, int y2, int value, PutOp op) {
  // A line wholly beyond one edge draws nothing; skip walking it.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kScreenWidth && x2 >= kScreenWidth) ||
      (y1 >= kScreenHeight && y2 >= kScreenHeight)) {
    return;
  }
  LineWalk walk(x1, y1, x2, y2);
  const auto byte = static_cast<uint8_t>(value);
  const bool changed = op == XORPut ? walk.Draw<XORPut>(ActivePixels(), byte)
                                    : walk.Draw<CopyPut>(ActivePixels(), byte);
  if (!changed) return;
  MarkChanged(std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
              std::min(std::max(x1, x2), kScreenWidth - 1),
              std::min(std::max(y1, y2), kScreenHeight - 1));
}

void GraphicsDevice::PutPixel(int x, int y, int pixelColour) { Plot(x, y, pixelColour & 15); }

void GraphicsDevice::Circle(int cx, int cy, int radius) {
  if (radius < 0) return;
  const int64_t a = radius;
  const int64_t b = static_cast<int64_t>(radius * kCircleAspect + 0.5);
  if (b == 0) {
    PlotSpan(cx - radius, cx + radius, cy, colour, CopyPut);
    return;
  }
  ChangedPixels changes;
  WalkEllipseQuadrant(a, b, [&](int dx, int dy) {
    PlotInto(changes, cx + dx, cy + dy, colour);
    PlotInto(changes, cx - dx, cy + dy, colour);
    PlotInto(changes, cx + dx, cy - dy, colour);
    PlotInto(changes, cx - dx, cy - dy, colour);
  });
  Commit(changes);
}

void GraphicsDevice::GetImage(int x1, int y1, int x2, int y2, Image& image) const {
  Order(x1, x2);
  Order(y1, y2);
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.assign(static_cast<size_t>(image.width * image.height), 0);
  const int left = std::max(x1, 0);
  const int right = std::min(x2, kScreenWidth - 1);
  if (left > right) return;
  const uint8_t* page = Page(activePage).data();
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) {
    std::memcpy(&image.pixels[static_cast<size_t>((y - y1) * image.width + (left - x1))],
                page + y * kScreenWidth + left, static_cast<size_t>(right - left + 1));
  }
}

void GraphicsDevice::PutImage(int x, int y, const Image& image, PutOp op) {
  const int firstRow = std::max(0, -y);
  const int lastRow = std::min(image.height, kScreenHeight - y) - 1;
  const int firstColumn = std::max(0, -x);
  const int lastColumn = std::min(image.width, kScreenWidth - x) - 1;
  if (firstColumn > lastColumn) return;
  uint8_t* page = ActivePixels();
  const auto count = static_cast<std::size_t>(lastColumn - firstColumn + 1);
  bool changed = false;
  for (int row = firstRow; row <= lastRow; ++row) {
    const uint8_t* source = image.pixels.data() + row * image.width + firstColumn;
    uint8_t* target = &page[(y + row) * kScreenWidth + x + firstColumn];
    if (op == XORPut) {
      for (std::size_t i = 0; i < count; ++i) {
        changed |= source[i] != 0;
        target[i] ^= source[i];
      }
    } else if (changed) {
      // The whole image is marked either way: no row after the first that
      // differs needs comparing.
      std::memcpy(target, source, count);
    } else if (!SameBytes(target, source, count)) {
      changed = true;
      std::memcpy(target, source, count);
    }
  }
  if (changed) {
    MarkChanged(x + firstColumn, y + std::max(firstRow, 0), x + lastColumn, y + lastRow);
  }
}

void GraphicsDevice::SetRGBPalette(int hardwareColour, int r, int g, int b) {
  if (hardwareColour < 0 || hardwareColour >= kHardwareColourCount) return;
  // The DAC keeps six bits of each component.
  const Rgb rgb{static_cast<uint8_t>(r & 63), static_cast<uint8_t>(g & 63),
                static_cast<uint8_t>(b & 63)};
  if (HardwareColour(hardwareColour) == rgb) return;
  HardwareColour(hardwareColour) = rgb;
  ++paletteVersion;
}

uint8_t GraphicsDevice::PixelAt(int page, int x, int y) const {
  if (page < 0 || page >= kPageCount || !OnPage(x, y)) return 0;
  return Page(page)[static_cast<std::size_t>(y * kScreenWidth + x)];
}

const uint8_t* GraphicsDevice::PagePixels(int page) const { return Page(page).data(); }

Rgb GraphicsDevice::PaletteColour(int index) const {
  return HardwareColour(HardwareColourOfIndex(index & 15));
}

Rgb GraphicsDevice::PresentedColour(int index) const {
  const Rgb rgb = PaletteColour(index);
  auto scale = [](uint8_t c) { return static_cast<uint8_t>((c * 255 + 31) / 63); };
  return Rgb{scale(rgb.r), scale(rgb.g), scale(rgb.b)};
}

std::array<Rgb, kPaletteSize> GraphicsDevice::PresentedPalette() const {
  std::array<Rgb, kPaletteSize> colours{};
  for (std::size_t index = 0; index < colours.size(); ++index) {
    colours[index] = PresentedColour(static_cast<int>(index));
  }
  return colours;
}

}  // namespace molvex
