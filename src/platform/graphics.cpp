#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace molvex {

namespace {

constexpr int kPagePixels = kScreenWidth * kScreenHeight;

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

// One Bresenham line as a walk along its longer (major) axis: the shorter
// (minor) one steps when the error says so. Only the part of the walk on the
// page is drawn; as both coordinates move one way only, that part is one
// piece: the walk skips up to it, then draws until either axis leaves the page.
class LineWalk {
 public:
  LineWalk(int x1, int y1, int x2, int y2)
      : xMajor(std::abs(x2 - x1) >= std::abs(y2 - y1)),
        major(xMajor ? x1 : y1),
        minor(xMajor ? y1 : x1),
        majorEnd(xMajor ? x2 : y2),
        majorStep((xMajor ? x1 < x2 : y1 < y2) ? 1 : -1),
        minorStep((xMajor ? y1 < y2 : x1 < x2) ? 1 : -1),
        majorLength(std::abs(xMajor ? x2 - x1 : y2 - y1)),
        minorLength(std::abs(xMajor ? y2 - y1 : x2 - x1)),
        majorLimit(xMajor ? kScreenWidth : kScreenHeight),
        minorLimit(xMajor ? kScreenHeight : kScreenWidth),
        majorStride(xMajor ? majorStep : majorStep * kScreenWidth),
        minorStride(xMajor ? minorStep * kScreenWidth : minorStep) {}

  // Draws the line; true when a pixel changed.
  template <PutOp op>
  bool Draw(uint8_t* pixels, uint8_t value) {
    if (!SkipToPage()) return false;
    // The last major position on the page, and the pixel to write.
    const int last = majorStep > 0 ? std::min(majorEnd, majorLimit - 1) : std::max(majorEnd, 0);
    uint8_t* pixel =
        pixels + (xMajor ? minor * kScreenWidth + major : major * kScreenWidth + minor);
    uint8_t differs = 0;
    for (;;) {
      if constexpr (op == XORPut) {
        *pixel ^= value;
      } else {
        differs |= static_cast<uint8_t>(*pixel ^ value);
        *pixel = value;
      }
      if (major == last) break;
      pixel += majorStride;
      if (Step()) {
        if (minor < 0 || minor >= minorLimit) break;
        pixel += minorStride;
      }
    }
    return op == XORPut ? value != 0 : differs != 0;
  }

 private:
  // Moves to the next pixel of the line; true when the minor axis moved.
  // The error is that of the x-major and y-major loops of the classic line.
  bool Step() {
    const int twice = 2 * error;
    major += majorStep;
    if (xMajor) {
      error -= minorLength;
      if (twice >= majorLength) return false;
      error += majorLength;
    } else {
      error += minorLength;
      if (twice <= -majorLength) return false;
      error -= majorLength;
    }
    minor += minorStep;
    return true;
  }
  bool OnPageNow() const {
    return major >= 0 && major < majorLimit && minor >= 0 && minor < minorLimit;
  }
  // Walks up to the first pixel on the page; false when there is none.
  bool SkipToPage() {
    while (!OnPageNow()) {
      if (major == majorEnd) return false;
      Step();
    }
    return true;
  }

  const bool xMajor;
  int major;
  int minor;
  const int majorEnd;
  const int majorStep;
  const int minorStep;
  const int majorLength;
  const int minorLength;
  const int majorLimit;
  const int minorLimit;
  const int majorStride;
  const int minorStride;
  // dx - dy in the terms of the classic loops.
  int error = xMajor ? majorLength - minorLength : minorLength - majorLength;
};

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
    std::fill(Page(page).begin(), Page(page).end(), 0);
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
  std::fill(Page(activePage).begin(), Page(activePage).end(), 0);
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
  ChangedPixels changes;
  PlotInto(changes, x, y, value);
  Commit(changes);
}

void GraphicsDevice::PlotXor(int x, int y, int value) {
  if (!OnPage(x, y) || value == 0) return;
  ActivePixels()[y * kScreenWidth + x] ^= static_cast<uint8_t>(value);
  MarkChanged(x, y, x, y);
}

void GraphicsDevice::PlotInto(ChangedPixels& changes, int x, int y, int value) {
  if (!OnPage(x, y)) return;
  uint8_t& pixel = ActivePixels()[y * kScreenWidth + x];
  if (pixel == value) return;
  pixel = static_cast<uint8_t>(value);
  changes.Add(x, y, x, y);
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
  // A row that differs anywhere is filled and marked from x1 to x2.
  const uint8_t value = fillStyle == EmptyFill ? 0 : static_cast<uint8_t>(fillColour);
  const int width = x2 - x1 + 1;
  ChangedPixels changes;
  for (int y = y1; y <= y2; ++y) {
    uint8_t* row = ActivePixels() + y * kScreenWidth + x1;
    if (FirstDifferent(row, width, value) == width) continue;
    std::memset(row, value, static_cast<std::size_t>(width));
    changes.Add(x1, y, x2, y);
  }
  Commit(changes);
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
  const bool changed = op == XORPut
                           ? walk.Draw<XORPut>(ActivePixels(), static_cast<uint8_t>(value))
                           : walk.Draw<CopyPut>(ActivePixels(), static_cast<uint8_t>(value));
  if (!changed) return;
  MarkChanged(std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
              std::min(std::max(x1, x2), kScreenWidth - 1),
              std::min(std::max(y1, y2), kScreenHeight - 1));
}

void GraphicsDevice::PutPixel(int x, int y, int pixelColour) { Plot(x, y, pixelColour & 15); }

// The midpoint ellipse, in two regions: where the curve is flatter than 45
// degrees x steps every pixel, beyond that y does.
void GraphicsDevice::Circle(int cx, int cy, int radius) {
  if (radius < 0) return;
  const int64_t a = radius;
  const int64_t b = static_cast<int64_t>(radius * kCircleAspect + 0.5);
  if (b == 0) {
    PlotSpan(cx - radius, cx + radius, cy, colour, CopyPut);
    return;
  }
  ChangedPixels changes;
  auto plot4 = [&](int64_t dx, int64_t dy) {
    const int px = static_cast<int>(dx);
    const int py = static_cast<int>(dy);
    PlotInto(changes, cx + px, cy + py, colour);
    PlotInto(changes, cx - px, cy + py, colour);
    PlotInto(changes, cx + px, cy - py, colour);
    PlotInto(changes, cx - px, cy - py, colour);
  };
  const int64_t a2 = a * a;
  const int64_t b2 = b * b;
  int64_t x = 0;
  int64_t y = b;
  // Decision values scaled by 4 to stay in integers.
  int64_t d = 4 * b2 - 4 * a2 * b + a2;
  while (b2 * x < a2 * y) {
    plot4(x, y);
    if (d >= 0) {
      d += 4 * a2 * (2 - 2 * y);
      --y;
    }
    d += 4 * b2 * (2 * x + 3);
    ++x;
  }
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot4(x, y);
    if (d <= 0) {
      d += 4 * b2 * (2 * x + 2);
      ++x;
    }
    d += 4 * a2 * (3 - 2 * y);
    --y;
  }
  Commit(changes);
}

void GraphicsDevice::GetImage(int x1, int y1, int x2, int y2, Image& image) const {
  Order(x1, x2);
  Order(y1, y2);
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.assign(static_cast<size_t>(image.width * image.height), 0);
  const uint8_t* page = Page(activePage).data();
  uint8_t* out = image.pixels.data();
  for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) {
    for (int x = std::max(x1, 0); x <= std::min(x2, kScreenWidth - 1); ++x) {
      out[(y - y1) * image.width + (x - x1)] = page[y * kScreenWidth + x];
    }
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
    } else if (std::memcmp(target, source, count) != 0) {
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
