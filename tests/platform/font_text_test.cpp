/*
 * Draws text into fresh graphics devices and checks the ink it leaves, either as a bounding box
 * from InkOf or as an exact pixel set from InkPixels. Expected positions are built from TextWidth
 * and TextHeight, so drawing and measuring are held to agree. The 8x8 DefaultFont fills fixed
 * cells and the stroked TriplexFont is scaled from units, so the two often need different bounds.
 * The order of calls matters: SetTextStyle comes before SetUserCharSize, because a new style
 * discards the user size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "platform/graphics.h"
#include "platform/ink_box.h"

namespace molvex {
namespace {

using test::InkBox;
using test::InkOf;

// Scans the active page, not the visual one, and takes index 0 as blank, so text drawn in colour 0
// would not be found.
std::set<std::pair<int, int>> InkPixels(const GraphicsDevice& gfx) {
  std::set<std::pair<int, int>> ink;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (gfx.PixelAt(gfx.ActivePage(), x, y) != 0) ink.insert({x, y});
    }
  }
  return ink;
}

TEST(FontGlyphs, EveryPrintableGlyphDrawsInsideItsBox) {
  // Codes 33 to 126 are the ASCII characters that leave ink; the space, code 32, is tested after
  // the loop.
  for (int code = 33; code <= 126; ++code) {
    const std::string text(1, static_cast<char>(code));
    SCOPED_TRACE(text);

    GraphicsDevice bitmap;
    bitmap.SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(bitmap.TextWidth(text), 8);
    bitmap.OutTextXY(100, 50, text);
    InkBox cell = InkOf(bitmap);
    // The corners of an empty box say nothing about position, so the test stops here instead of
    // comparing them.
    ASSERT_FALSE(cell.Empty());
    EXPECT_GE(cell.minX, 100);
    EXPECT_LE(cell.maxX, 107);
    EXPECT_GE(cell.minY, 50);
    EXPECT_LE(cell.maxY, 57);

    GraphicsDevice stroked;
    stroked.SetTextStyle(TriplexFont, HorizDir, 1);
    const int width = stroked.TextWidth(text);
    EXPECT_GT(width, 0);
    stroked.OutTextXY(100, 50, text);
    InkBox glyph = InkOf(stroked);
    ASSERT_FALSE(glyph.Empty());
    // Ink stays within the advance and between the tallest ascender and the
    // deepest descender: 16 units above and below the glyphs' centre line,
    // which hangs 21 units (17 px at 0.8 px a unit) below the TopText point.
    EXPECT_GE(glyph.minX, 100);
    // This allows one column beyond the advance itself, which covers x 100 to 100 + width - 1.
    EXPECT_LE(glyph.maxX, 100 + width);
    // 16 units at 0.8 pixels are 12.8, taken as 13, so the ink may cover rows 54 to 80.
    EXPECT_GE(glyph.minY, 50 + 17 - 13);
    EXPECT_LE(glyph.maxY, 50 + 17 + 13);
    EXPECT_GT(glyph.count, 1);
  }
  // Both fonts draw their space on one device, so a single check at the end covers the two.
  GraphicsDevice gfx;
  gfx.OutTextXY(10, 10, " ");
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.OutTextXY(10, 10, " ");
  EXPECT_TRUE(InkOf(gfx).Empty());
}

TEST(FontGlyphs, CapitalsSitBetweenCapTopAndBaseline) {
  GraphicsDevice gfx;
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.OutTextXY(20, 100, "HIXZ");
  InkBox box = InkOf(gfx);
  // The capitals hang nine units (7 pixels at size 1) below the box top.
  EXPECT_EQ(box.minY, 100 + 7);
  // TextHeight is the distance from cap top to baseline, not a count of rows: the ink runs from y
  // 107 to y 124, which is 18 rows.
  EXPECT_EQ(box.maxY, 100 + 7 + gfx.TextHeight("H"));
  EXPECT_EQ(gfx.TextHeight("H"), 17);  // 21 units at 0.8 pixels
}

// Each pixel at size 1 becomes a block of size by size pixels. At size 3 the pixel (7, 4) must
// equal (2, 1) of the small text. Drawing at the origin lets plain division find the source. The
// small device sets no style, so the test also relies on a new device starting with the 8x8 font
// at size 1.
TEST(FontGlyphs, DefaultFontSizeScalesEveryPixel) {
  for (int size : {2, 3}) {
    GraphicsDevice small, large;
    small.OutTextXY(0, 0, "Ag&");
    large.SetTextStyle(DefaultFont, HorizDir, size);
    EXPECT_EQ(large.TextWidth("Ag&"), 24 * size);
    EXPECT_EQ(large.TextHeight("Ag&"), 8 * size);
    large.OutTextXY(0, 0, "Ag&");
    for (int y = 0; y < 8 * size; ++y) {
      for (int x = 0; x < 24 * size; ++x) {
        ASSERT_EQ(large.PixelAt(0, x, y), small.PixelAt(0, x / size, y / size)) << x << "," << y;
      }
    }
  }
}

TEST(FontText, DrawsInTheCurrentColourAlwaysCopying) {
  GraphicsDevice gfx;
  gfx.SetColor(11);
  // Text must ignore this mode: copied text drawn twice still shows index 11, while XORing the
  // same pixels twice would cancel them.
  gfx.SetWriteMode(XORPut);
  for (FontId font : {DefaultFont, TriplexFont}) {
    gfx.SetTextStyle(font, HorizDir, 1);
    gfx.OutTextXY(50, 50, "Next");
    gfx.OutTextXY(50, 50, "Next");
  }
  const auto ink = InkPixels(gfx);
  ASSERT_FALSE(ink.empty());
  for (auto [x, y] : ink) ASSERT_EQ(gfx.PixelAt(0, x, y), 11);
}

struct JustifyCase {
  TextJustify horizontal, vertical;
};

TEST(FontText, JustificationPlacesTheTextBoxOnThePoint) {
  const JustifyCase cases[] = {{LeftText, TopText},      {CenterText, TopText},
                               {RightText, TopText},     {LeftText, CenterText},
                               {CenterText, CenterText}, {RightText, BottomText},
                               {CenterText, BottomText}};
  // The word reads the same mirrored, so its ink should be centred in the advance box, and the H
  // gives a flat top and a flat baseline to measure.
  const std::string text = "HOH";
  for (FontId font : {DefaultFont, TriplexFont}) {
    for (const JustifyCase& c : cases) {
      GraphicsDevice gfx;
      gfx.SetTextStyle(font, HorizDir, 2);
      gfx.SetTextJustify(c.horizontal, c.vertical);
      gfx.OutTextXY(320, 175, text);
      const InkBox box = InkOf(gfx);
      const int width = gfx.TextWidth(text);
      SCOPED_TRACE(testing::Message()
                   << "font " << font << " justify " << c.horizontal << "," << c.vertical);
      // The ink lies inside the advance box, which the justification places.
      const int boxLeft = c.horizontal == LeftText     ? 320
                          : c.horizontal == CenterText ? 320 - width / 2
                                                       : 320 - width;
      EXPECT_GE(box.minX, boxLeft);
      EXPECT_LE(box.maxX, boxLeft + width - 1);
      EXPECT_LE(std::abs((box.minX + box.maxX) / 2 - (boxLeft + width / 2)), 2);
      // Height here counts rows: 8 rows at size 2 make 16, while the stroked height is a distance
      // and needs one more.
      const int height = font == DefaultFont ? 16 : gfx.TextHeight(text) + 1;
      // Stroked capitals hang nine units (14 pixels at size 2) below their box.
      const int drop = font == DefaultFont ? 0 : 14;
      // With 16 rows the top lies at 175, at 168 (15 / 2 truncates to 7) or at 160 for top, centre
      // and bottom.
      const int top = drop + (c.vertical == TopText      ? 175
                              : c.vertical == CenterText ? 175 - (height - 1) / 2
                                                         : 175 - (height - 1));
      // "H" reaches the top of the capitals and the baseline; the 8x8 "H" leaves its cell's bottom
      // row blank.
      EXPECT_EQ(box.minY, top);
      EXPECT_LE(box.maxY, top + height - 1);
      // The blank bottom row of the 8x8 H becomes two rows at size 2, hence the allowance of 2.
      EXPECT_GE(box.maxY, top + height - 1 - (font == DefaultFont ? 2 : 0));
    }
  }
}

TEST(FontSize, UserCharSizeReplacesTheSizeAtOnceUntilTheNextStyle) {
  GraphicsDevice gfx;
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  const int plain = gfx.TextWidth("GAME OVER");
  const int plainHeight = gfx.TextHeight("GAME OVER");
  gfx.SetTextStyle(TriplexFont, HorizDir, 5);
  EXPECT_NEAR(gfx.TextWidth("GAME OVER"), 5 * plain, 3);
  // Factors of 4/4 bring back the size 1 width although size 5 is set, so the user size replaces
  // the style's size and does not multiply it.
  gfx.SetUserCharSize(4, 4, 4, 4);
  EXPECT_EQ(gfx.TextWidth("GAME OVER"), plain);
  EXPECT_EQ(gfx.TextHeight("GAME OVER"), plainHeight);
  gfx.SetUserCharSize(3, 1, 3, 2);
  EXPECT_NEAR(gfx.TextWidth("GAME OVER"), 3 * plain, 2);
  // A plain height of 17 would give 25.5, so the tolerance accepts rounding either way.
  EXPECT_NEAR(gfx.TextHeight("GAME OVER"), 1.5 * plainHeight, 1);
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  EXPECT_EQ(gfx.TextWidth("GAME OVER"), plain);
  // The 8x8 font has no user size.
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  gfx.SetUserCharSize(3, 1, 3, 1);
  EXPECT_EQ(gfx.TextWidth("GAME OVER"), 72);
}

TEST(FontText, CodesOutsideTheFontTakeNoStrokesAndBlankCells) {
  GraphicsDevice gfx;
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
  // the \xff escape. Where char is signed, \xff also tests a negative code.
  EXPECT_EQ(gfx.TextWidth("A\x01\x7f\xff"
                          "B"),
            gfx.TextWidth("AB"));
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  // In the 8x8 font an unknown code still takes a cell: three characters of 8 pixels make 24.
  EXPECT_EQ(gfx.TextWidth("A\x01"
                          "B"),
            24);
  gfx.OutTextXY(0, 0, "\x01\xff");
  EXPECT_TRUE(InkOf(gfx).Empty());
}

TEST(FontVertical, VertDirTurnsTextAQuarterTurnCounterClockwise) {
  for (FontId font : {TriplexFont, DefaultFont}) {
    GraphicsDevice across, up;
    across.SetTextStyle(font, HorizDir, 1);
    across.OutTextXY(100, 100, "Height");
    up.SetTextStyle(font, VertDir, 1);
    up.OutTextXY(270, 147, "Height");
    const InkBox a = InkOf(across);
    const InkBox b = InkOf(up);
    SCOPED_TRACE(font);
    // Turning (u, w) to (w, -u): each pixel of the level text has its
    // counterpart, measured from the boxes' corners.
    std::set<std::pair<int, int>> turned;
    // A pixel 3 columns right of and 2 rows below the level text's top left corner must appear 2
    // columns right of and 3 rows above the upright text's bottom left corner.
    for (auto [x, y] : InkPixels(across))
      turned.insert({b.minX + (y - a.minY), b.maxY - (x - a.minX)});
    EXPECT_EQ(InkPixels(up), turned);
    // LeftText, TopText: the letters' tops on x 270, the text's end (its top) at y 147.
    EXPECT_EQ(b.minX, 270);
    EXPECT_GE(b.minY, 147);
    // The advance now runs along y: the text begins at the bottom and reads upwards to y 147.
    EXPECT_LE(b.maxY, 147 + up.TextWidth("Height"));
  }
}

}  // namespace
}  // namespace molvex
