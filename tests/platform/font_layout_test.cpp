#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "platform/ink_box.h"

namespace molvex {
namespace {

using test::InkBox;
using test::InkOf;

// The labels' dot leaders differ in length so that, in the stroked font at
// 5/7 by 5/8, every label ends in one column just left of the keys at x 415.
TEST(FontLayout, SetControlsLeadersEndInOneColumnLeftOfTheKeys) {
  const char* labels[] = {"Move Left...........................",
                          "Move Right........................",
                          "Rotate C-Clockwise.......",
                          "Rotate Clockwise............",
                          "Quick Drop........................",
                          "Slow Drop..........................",
                          "Toggle Next......................."};
  int first = kScreenWidth, last = 0;
  for (const char* label : labels) {
    GraphicsDevice gfx;
    gfx.SetTextStyle(TriplexFont, HorizDir, 1);
    gfx.SetUserCharSize(5, 7, 5, 8);
    gfx.OutTextXY(175, 70, label);
    const int end = InkOf(gfx).maxX;
    first = std::min(first, end);
    last = std::max(last, end);
  }
  EXPECT_LE(last - first, 4);
  EXPECT_LT(last, 412);
}

TEST(FontLayout, GameOverFitsTheTenColumnWell) {
  GraphicsDevice gfx;
  gfx.SetTextStyle(TriplexFont, HorizDir, 5);
  gfx.SetUserCharSize(4, 4, 4, 4);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.OutTextXY(312, 171, "GAME OVER");
  const InkBox box = InkOf(gfx);
  EXPECT_GE(box.minX, 223);
  EXPECT_LE(box.maxX, 402);
  // The capitals hang nine units (7 px) below the point, which puts them
  // over the middle of the well's twenty rows (y 57..296).
  EXPECT_LE(std::abs((box.minY + box.maxY) / 2 - 176), 3);
}

TEST(FontLayout, TopTenNameCharactersFitTheirElevenPixelCells) {
  for (int code = 33; code <= 125; ++code) {
    // Hershey's lower-case m is the one glyph wider than a cell; it touches
    // its neighbours but stays legible.
    if (code == 'm') continue;
    GraphicsDevice gfx;
    gfx.SetTextStyle(TriplexFont, HorizDir, 1);
    gfx.SetUserCharSize(15, 32, 1, 2);
    gfx.SetTextJustify(CenterText, CenterText);
    gfx.OutTextXY(173, 100, std::string(1, static_cast<char>(code)));
    const InkBox box = InkOf(gfx);
    EXPECT_GE(box.minX, 173 - 5) << static_cast<char>(code);
    EXPECT_LE(box.maxX, 173 + 5) << static_cast<char>(code);
  }
}

TEST(FontLayout, MenuTextsFitTheDialogFrame) {
  struct Case {
    const char* text;
    int multX, divX, multY, divY, x, y;
  };
  const Case cases[] = {{"MolVeX", 3, 1, 3, 2, 313, 76},
                        {"Game Options", 6, 5, 3, 4, 313, 151},
                        {"About Molvex", 6, 5, 3, 4, 313, 241},
                        {"Game Options", 6, 7, 4, 5, 312, 65}};
  for (const Case& c : cases) {
    GraphicsDevice gfx;
    gfx.SetTextStyle(TriplexFont, HorizDir, 1);
    gfx.SetUserCharSize(c.multX, c.divX, c.multY, c.divY);
    gfx.SetTextJustify(CenterText, CenterText);
    gfx.OutTextXY(c.x, c.y, c.text);
    const InkBox box = InkOf(gfx);
    SCOPED_TRACE(c.text);
    EXPECT_GT(box.minX, 138);
    EXPECT_LT(box.maxX, 484);
    EXPECT_GT(box.minY, 47);
    EXPECT_LE(std::abs((box.minX + box.maxX) / 2 - c.x), 2);
  }
}

TEST(FontLayout, TopTenTitlesFitAtAWidthFoundByShrinking) {
  for (const char* title : {"Standard Top Ten", "Extended Top Ten"}) {
    GraphicsDevice gfx;
    gfx.SetTextStyle(TriplexFont, HorizDir, 1);
    gfx.SetTextJustify(CenterText, CenterText);
    int n = 200;
    do {
      gfx.SetUserCharSize(n, 100, 3, 4);
      n -= 4;
    } while (gfx.TextWidth(title) >= 300);
    EXPECT_GT(n, 100) << "the title shrinks only somewhat";
    gfx.OutTextXY(315, 65, title);
    const InkBox box = InkOf(gfx);
    EXPECT_LT(box.maxX - box.minX, 300) << title;
    EXPECT_GT(box.minY, 47) << title;
  }
}

}  // namespace
}  // namespace molvex
