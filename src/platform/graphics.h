#pragma once

// The display the game draws on: a software rasterizer over two 640x350 pages
// of palette indices, with the classic BGI operation names. It knows nothing
// of windows or SDL; a backend presents the visual page.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace molvex {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kPageCount = 2;
constexpr int kPaletteSize = 16;
constexpr int kHardwareColourCount = 64;

// BGI's constants keep their classic values and unscoped names so that the
// drawing code reads like the original calls: SetTextJustify(CenterText, TopText).
enum FillStyle : int { EmptyFill = 0, SolidFill = 1, CloseDotFill = 11 };
enum PutOp : int { CopyPut = 0, XORPut = 1 };
enum FontId : int { DefaultFont = 0, TriplexFont = 1 };
enum TextDirection : int { HorizDir = 0, VertDir = 1 };
enum TextJustify : int { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// A part of a page: columns left..right-1, rows top..bottom-1; empty when
// it holds no pixel.
struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr PageRect Whole() { return {0, 0, kScreenWidth, kScreenHeight}; }
  bool Empty() const { return left >= right || top >= bottom; }
  // Grows to hold other as well.
  void Add(const PageRect& other);
  bool operator==(const PageRect&) const = default;
};

// A GetImage buffer: a rectangle of palette indices, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class GraphicsDevice {
 public:
  GraphicsDevice();

  // SetGraphMode(1): both pages cleared, palette and drawing state back to defaults.
  void SetGraphMode();

  void SetActivePage(int page);
  void SetVisualPage(int page);
  int ActivePage() const { return activePage; }
  int VisualPage() const { return visualPage; }
  void ClearDevice();

  void SetColor(int colour);
  int GetColor() const { return colour; }
  void SetFillStyle(FillStyle style, int fillColour);
  // Line and Rectangle follow the write mode; Bar, PutPixel, Circle and text always copy.
  void SetWriteMode(PutOp mode);

  // Corners are inclusive; Bar draws no outline. Coordinates outside the page are clipped.
  void Bar(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Line(int x1, int y1, int x2, int y2);
  void PutPixel(int x, int y, int colour);
  // Radius in horizontal pixels; the vertical radius is radius * 0.729 so the
  // circle looks round on a 4:3 screen.
  void Circle(int x, int y, int radius);

  // Fills image (reusing its storage) with the active page's rectangle.
  void GetImage(int x1, int y1, int x2, int y2, Image& image) const;
  void PutImage(int x, int y, const Image& image, PutOp op);

  // A new style drops any user character size: the font is back at its plain size.
  void SetTextStyle(FontId font, TextDirection direction, int size);
  // Scales the stroked font by multX/divX across and multY/divY up, in place of the size.
  void SetUserCharSize(int multX, int divX, int multY, int divY);
  // Vertically, a text is placed by a box one cap height tall (the 8x8 font:
  // its whole cell), TopText putting the box's top on y, CenterText its middle
  // and BottomText its bottom. The 8x8 font fills its box, so its cell's top,
  // middle or bottom row lands on y. The stroked font's capitals hang below
  // their box by 9/21 of their height (StrokedCapDrop): TopText puts the
  // capitals' top that far below y, CenterText puts it on y (a pixel or a few
  // above at large sizes), BottomText puts their bottom that far below y.
  void SetTextJustify(TextJustify horizontal, TextJustify vertical);
  void OutTextXY(int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Sets the RGB (components 0..63) of a hardware colour number 0..63.
  void SetRGBPalette(int hardwareColour, int r, int g, int b);

  // Read side, for backends, tests and the runner.
  uint8_t PixelAt(int page, int x, int y) const;
  const uint8_t* PagePixels(int page) const;
  // RGB (0..63 components) that palette index 0..15 shows right now.
  Rgb PaletteColour(int index) const;
  // RGB converted to 0..255 (x255/63, rounded) as presented on screen.
  Rgb PresentedColour(int index) const;
  // All sixteen, for a presenter that converts a whole page at once.
  std::array<Rgb, kPaletteSize> PresentedPalette() const;
  // Counters that grow whenever a page's pixels or the palette change, so a
  // presenter can skip frames that look the same as the last one.
  uint64_t PageVersion(int page) const { return pageVersion[static_cast<std::size_t>(page)]; }
  uint64_t PaletteVersion() const { return paletteVersion; }
  // The part of a page whose pixels changed since the last call for that
  // page (empty when none did), so a presenter can copy only that.
  PageRect TakeChangedArea(int page);

 private:
  // The one place where page and colour numbers become container indexes.
  std::vector<uint8_t>& Page(int page) { return pages[static_cast<std::size_t>(page)]; }
  const std::vector<uint8_t>& Page(int page) const { return pages[static_cast<std::size_t>(page)]; }
  Rgb& HardwareColour(int number) { return hardwareColours[static_cast<std::size_t>(number)]; }
  const Rgb& HardwareColour(int number) const {
    return hardwareColours[static_cast<std::size_t>(number)];
  }
  uint8_t* ActivePixels() { return Page(activePage).data(); }
  // The box of the pixels a drawing operation changed so far, marked at
  // its end with one Commit instead of once per pixel.
  struct ChangedPixels {
    int left = kScreenWidth;
    int top = kScreenHeight;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left; }
    void Add(int x1, int y1, int x2, int y2) {
      left = x1 < left ? x1 : left;
      top = y1 < top ? y1 : top;
      right = x2 > right ? x2 : right;
      bottom = y2 > bottom ? y2 : bottom;
    }
  };
  void Plot(int x, int y, int colour);
  void PlotXor(int x, int y, int colour);
  void PlotInto(ChangedPixels& changes, int x, int y, int value) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    uint8_t& pixel = ActivePixels()[y * kScreenWidth + x];
    if (pixel == value) return;
    pixel = static_cast<uint8_t>(value);
    changes.Add(x, y, x, y);
  }
  void Commit(const ChangedPixels& changes);
  void PlotLine(int x1, int y1, int x2, int y2, int colour, PutOp op);
  void PlotSpan(int x1, int x2, int y, int colour, PutOp op);
  // OutTextXY in each font, from the justified reference point.
  void OutStrokedText(int x0, int y0, bool vertical, const std::string& text);
  void OutBitmapText(int x0, int y0, bool vertical, const std::string& text);
  // Pixels of the active page changed in x1..x2, y1..y2 (on the page).
  void MarkChanged(int x1, int y1, int x2, int y2);
  void ResetState();

  std::array<std::vector<uint8_t>, kPageCount> pages;
  std::array<uint64_t, kPageCount> pageVersion{};
  std::array<Rgb, kHardwareColourCount> hardwareColours{};
  uint64_t paletteVersion = 0;
  std::array<PageRect, kPageCount> changedArea{};
  int activePage = 0;
  int visualPage = 0;
  int colour = 15;
  FillStyle fillStyle = SolidFill;
  int fillColour = 15;
  PutOp writeMode = CopyPut;
  FontId font = DefaultFont;
  TextDirection direction = HorizDir;
  int charSize = 1;
  bool userCharSize = false;
  int multX = 1, divX = 1, multY = 1, divY = 1;
  TextJustify justifyH = LeftText;
  TextJustify justifyV = TopText;
};

// Palette index to hardware colour number: 0..5 and 7 map to themselves,
// 6 to 20 (brown), 8..15 to 56..63.
int HardwareColourOfIndex(int index);

}  // namespace molvex
