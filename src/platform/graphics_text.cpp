#include <utility>

#include "platform/bitmap_font.h"
#include "platform/graphics.h"
#include "platform/stroked_font.h"

namespace molvex {

namespace {

constexpr int kMaxCharSize = 10;

// How far the reference point lies into a text's box of the given extent:
// not at all when justified to the box's starting side, halfway when centred,
// the whole extent when justified to the far side.
int Inset(TextJustify justify, TextJustify startSide, int extent) {
  if (justify == startSide) return 0;
  return justify == CenterText ? extent / 2 : extent;
}

// Maps text coordinates (u along the text, w down across it) onto the page.
// Vertical text is turned a quarter turn counter-clockwise: it reads
// upwards, with the tops of its letters to the left.
struct TextFrame {
  int x0;
  int y0;
  bool vertical;
  std::pair<int, int> ToPage(int u, int w) const {
    return vertical ? std::pair{x0 + w, y0 - u} : std::pair{x0 + u, y0 + w};
  }
};

}  // namespace

void GraphicsDevice::SetTextStyle(FontId newFont, TextDirection newDirection, int size) {
  font = newFont;
  direction = newDirection;
  charSize = size < 1 ? 1 : size > kMaxCharSize ? kMaxCharSize : size;
  userCharSize = false;
}

void GraphicsDevice::SetUserCharSize(int newMultX, int newDivX, int newMultY, int newDivY) {
  if (newMultX < 0 || newMultY < 0 || newDivX <= 0 || newDivY <= 0) return;
  multX = newMultX;
  divX = newDivX;
  multY = newMultY;
  divY = newDivY;
  userCharSize = true;
}

void GraphicsDevice::SetTextJustify(TextJustify horizontal, TextJustify vertical) {
  justifyH = horizontal;
  justifyV = vertical;
}

int GraphicsDevice::TextWidth(const std::string& text) const {
  if (font == DefaultFont) return static_cast<int>(text.size()) * kBitmapCellWidth * charSize;
  return StrokedTextWidth(text,
                          userCharSize ? UserStrokeScale(multX, divX) : PlainStrokeScale(charSize));
}

int GraphicsDevice::TextHeight(const std::string&) const {
  if (font == DefaultFont) return BitmapCellHeight() * charSize;
  return StrokedCapHeight(userCharSize ? UserStrokeScale(multY, divY) : PlainStrokeScale(charSize));
}

// The box a text is justified by runs along the text over its width and
// across it over one cap height (the stroked font, whose horizontal capitals
// hang below the box: see StrokedCapDrop) or over the whole cell (the 8x8
// font). Vertical text keeps the justifications on the screen's axes:
// LeftText puts the letters' tops on x, TopText the end of the text on y.
void GraphicsDevice::OutTextXY(int x, int y, const std::string& text) {
  const bool stroked = font == TriplexFont;
  const int length = TextWidth(text);
  const int depth = stroked ? TextHeight(text) : TextHeight(text) - 1;
  const bool vertical = direction == VertDir;
  if (vertical) {
    x -= Inset(justifyH, LeftText, depth);
    y += Inset(justifyV, BottomText, length);
  } else {
    x -= Inset(justifyH, LeftText, length);
    y -= Inset(justifyV, TopText, depth);
  }
  if (stroked) {
    OutStrokedText(x, y, vertical, text);
  } else {
    OutBitmapText(x, y, vertical, text);
  }
}

void GraphicsDevice::OutStrokedText(int x0, int y0, bool vertical, const std::string& text) {
  const StrokeScale across =
      userCharSize ? UserStrokeScale(multX, divX) : PlainStrokeScale(charSize);
  const StrokeScale down = userCharSize ? UserStrokeScale(multY, divY) : PlainStrokeScale(charSize);
  if (!vertical) y0 += StrokedCapDrop(down);
  const TextFrame frame{x0, y0, vertical};
  const int ink = colour;
  TraceStrokedText(text, across, down, [&](int u0, int w0, int u1, int w1) {
    const auto [xa, ya] = frame.ToPage(u0, w0);
    const auto [xb, yb] = frame.ToPage(u1, w1);
    PlotLine(xa, ya, xb, yb, ink, CopyPut);
  });
}

// Each lit pixel of a glyph's cell is a square of charSize pixels.
void GraphicsDevice::OutBitmapText(int x0, int y0, bool vertical, const std::string& text) {
  const TextFrame frame{x0, y0, vertical};
  const int cellHeight = BitmapCellHeight();
  ChangedPixels changes;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = BitmapGlyphRows(static_cast<unsigned char>(text[i]));
    for (int row = 0; row < cellHeight; ++row) {
      for (int column = 0; column < kBitmapCellWidth; ++column) {
        if (!(rows[row] & (0x80 >> column))) continue;
        const int u = (static_cast<int>(i) * kBitmapCellWidth + column) * charSize;
        const int w = row * charSize;
        for (int dw = 0; dw < charSize; ++dw) {
          for (int du = 0; du < charSize; ++du) {
            const auto [px, py] = frame.ToPage(u + du, w + dw);
            PlotInto(changes, px, py, colour);
          }
        }
      }
    }
  }
  Commit(changes);
}

}  // namespace molvex
