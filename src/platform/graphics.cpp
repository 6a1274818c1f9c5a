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

// Every write goes through here or PlotXor, so the page version moves
// exactly when a pixel really changes.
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

void GraphicsDevice::PlotSpan(int x1, int x2, int y, int value, PutOp op) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  for (int x = x1; x <= x2; ++x) op == XORPut ? PlotXor(x, y, value) : Plot(x, y, value);
}

void GraphicsDevice::Bar(int x1, int y1, int x2, int y2) {
  Order(x1, x2);
  Order(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2) return;
  for (int y = y1; y <= y2; ++y) {
    if (fillStyle == CloseDotFill) {
      for (int x = x1; x <= x2; ++x) {
        Plot(x, y, (kCloseDotPattern[y & 7] & (0x80 >> (x & 7))) ? fillColour : 0);
      }
      continue;
    }
    const uint8_t value = fillStyle == EmptyFill ? 0 : static_cast<uint8_t>(fillColour);
    uint8_t* row = ActivePixels() + y * kScreenWidth;
    if (std::any_of(row + x1, row + x2 + 1, [value](uint8_t p) { return p != value; })) {
      std::fill(row + x1, row + x2 + 1, value);
      MarkChanged(x1, y, x2, y);
    }
  }
}

// Each outline pixel is drawn once, so an XOR rectangle drawn twice leaves
// the page as it was, corners included.
void GraphicsDevice::Rectangle(int x1, int y1, int x2, int y2) {
  Order(x1, x2);
  Order(y1, y2);
  PlotSpan(x1, x2, y1, colour, writeMode);
  if (y2 != y1) PlotSpan(x1, x2, y2, colour, writeMode);
  for (int y = y1 + 1; y < y2; ++y) {
    if (writeMode == XORPut) {
      PlotXor(x1, y, colour);
      if (x2 != x1) PlotXor(x2, y, colour);
    } else {
      Plot(x1, y, colour);
      Plot(x2, y, colour);
    }
  }
}

void GraphicsDevice::Line(int x1, int y1, int x2, int y2) {
  PlotLine(x1, y1, x2, y2, colour, writeMode);
}

// Bresenham's line, both end points included, each pixel visited once. The
// walk writes the page's bytes itself and marks the change once: the play
// screen's fans draw a few hundred long lines.
void GraphicsDevice::PlotLine(int x1, int y1, int x2, int y2, int value, PutOp op) {
  // A line wholly beyond one edge draws nothing; skip walking it.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kScreenWidth && x2 >= kScreenWidth) ||
      (y1 >= kScreenHeight && y2 >= kScreenHeight)) {
    return;
  }
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  const auto byte = static_cast<uint8_t>(value);
  uint8_t* pixels = ActivePixels();
  const bool wholeOnPage = OnPage(x1, y1) && OnPage(x2, y2);
  bool changed = false;
  auto visit = [&](int x, int y) {
    if (!wholeOnPage && !OnPage(x, y)) return;
    uint8_t& pixel = pixels[y * kScreenWidth + x];
    if (op == XORPut) {
      pixel ^= byte;
      changed |= byte != 0;
    } else if (pixel != byte) {
      pixel = byte;
      changed = true;
    }
  };
  // The longer axis steps at every pixel; the error decides the other.
  int error = dx - dy;
  int x = x1;
  int y = y1;
  if (dx >= dy) {
    for (;; x += stepX) {
      visit(x, y);
      if (x == x2) break;
      const int twice = 2 * error;
      error -= dy;
      if (twice < dx) {
        error += dx;
        y += stepY;
      }
    }
  } else {
    for (;; y += stepY) {
      visit(x, y);
      if (y == y2) break;
      const int twice = 2 * error;
      if (twice > -dy) {
        error -= dy;
        x += stepX;
      }
      error += dx;
    }
  }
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
  auto plot4 = [&](int64_t dx, int64_t dy) {
    const int px = static_cast<int>(dx);
    const int py = static_cast<int>(dy);
    Plot(cx + px, cy + py, colour);
    Plot(cx - px, cy + py, colour);
    Plot(cx + px, cy - py, colour);
    Plot(cx - px, cy - py, colour);
  };
  if (b == 0) {
    PlotSpan(cx - radius, cx + radius, cy, colour, CopyPut);
    return;
  }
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
