// molvex-font-proof: draws proof sheets of both fonts and of the game's
// tightest text layouts into PNG files, to be looked at by eye.
//
//   molvex-font-proof OUTDIR

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/png_writer.h"

namespace {

using molvex::GraphicsDevice;

// Writes the active page at twice its size, so one-pixel strokes can be judged.
bool WritePng(const GraphicsDevice& gfx, const std::string& path) {
  // Each page pixel becomes a 2 by 2 block in the file.
  constexpr int kZoom = 2;
  constexpr int kWidth = molvex::kScreenWidth * kZoom;
  constexpr int kHeight = molvex::kScreenHeight * kZoom;
  const uint8_t* page = gfx.PagePixels(gfx.ActivePage());
  std::vector<uint8_t> zoomed(static_cast<std::size_t>(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Integer division maps a block back to its source pixel: x 6 and 7 with y 8 and 9 all read
      // page pixel (3, 4).
      zoomed[static_cast<std::size_t>(y * kWidth + x)] =
          page[(y / kZoom) * molvex::kScreenWidth + x / kZoom];
    }
  }
  // The pixels stay palette indices, so the file needs the colours the device presents for them at
  // this moment.
  molvex::PresentedColours palette;
  for (int i = 0; i < molvex::kPaletteSize; ++i) {
    palette[static_cast<std::size_t>(i)] = gfx.PresentedColour(i);
  }
  std::string error;
  if (molvex::WriteIndexedPng(path, zoomed.data(), kWidth, kHeight, palette, error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

// Shows the printable characters in both fonts at several sizes, then samples of enlarged and
// turned text. The settings stay in force from call to call, so the order of the lines decides how
// each string looks.
void DrawGlyphSheet(GraphicsDevice& gfx) {
  std::string printable;
  // Codes 32 to 126 give 95 characters, which the fixed splits below rely on.
  for (int code = 32; code <= 126; ++code) printable += static_cast<char>(code);
  gfx.SetColor(15);
  gfx.SetTextJustify(molvex::LeftText, molvex::TopText);
  gfx.SetTextStyle(molvex::DefaultFont, molvex::HorizDir, 1);
  gfx.OutTextXY(4, 4, printable);
  gfx.SetTextStyle(molvex::DefaultFont, molvex::HorizDir, 2);
  // The larger size needs two rows, 39 characters and then the remaining 56.
  gfx.OutTextXY(4, 16, printable.substr(0, 39));
  gfx.OutTextXY(4, 34, printable.substr(39));
  gfx.SetTextStyle(molvex::TriplexFont, molvex::HorizDir, 1);
  // Four rows of 24 have room for 96. The last starts at 72 and substr gives it the 23 that are
  // left.
  for (int line = 0; line < 4; ++line) {
    gfx.OutTextXY(4, 60 + 26 * line, printable.substr(static_cast<std::size_t>(line) * 24, 24));
  }
  gfx.SetUserCharSize(1, 2, 1, 2);
  gfx.OutTextXY(4, 170, printable.substr(0, 48));
  gfx.OutTextXY(4, 184, printable.substr(48));
  gfx.SetUserCharSize(3, 1, 3, 2);
  // From here (x, y) is the middle of the text and not its top left corner, until the
  // justification is set back for the vertical samples.
  gfx.SetTextJustify(molvex::CenterText, molvex::CenterText);
  gfx.SetColor(12);
  gfx.OutTextXY(313, 230, "MolVeX");
  gfx.SetColor(14);
  gfx.SetTextStyle(molvex::TriplexFont, molvex::VertDir, 1);
  gfx.SetTextJustify(molvex::LeftText, molvex::TopText);
  gfx.OutTextXY(20, 200, "Height");
  gfx.SetTextStyle(molvex::DefaultFont, molvex::VertDir, 2);
  gfx.OutTextXY(60, 200, "Vertical");
}

// Draws the controls list with its key names, to show whether the dotted leaders fit in front of
// the key column.
void DrawSetControlsLabels(GraphicsDevice& gfx) {
  // The dot counts differ because the words have different widths in a proportional font; a
  // changed label needs its dots adjusted by eye.
  const char* labels[] = {"Move Left...........................",
                          "Move Right........................",
                          "Rotate C-Clockwise.......",
                          "Rotate Clockwise............",
                          "Quick Drop........................",
                          "Slow Drop..........................",
                          "Toggle Next......................."};
  gfx.SetTextStyle(molvex::TriplexFont, molvex::HorizDir, 1);
  gfx.SetUserCharSize(5, 7, 5, 8);
  gfx.SetTextJustify(molvex::LeftText, molvex::TopText);
  // Rows are counted from 1: y runs from 70 to 232 in steps of 27, and labels is indexed with row
  // - 1.
  for (int row = 1; row <= 7; ++row) {
    gfx.SetColor(2);
    gfx.OutTextXY(175, 43 + 27 * row, labels[row - 1]);
    gfx.SetColor(7);
    // Row 5, Quick Drop, shows a three-letter key name; the others show a single letter.
    gfx.OutTextXY(415, 43 + 27 * row, row == 5 ? "Spc" : "J");
  }
  gfx.OutTextXY(226, 270, "Reset to Default");
  // A ruler line at the x where the key names start, so a leader that runs too far is seen to
  // cross it.
  gfx.SetColor(4);
  gfx.Line(415, 60, 415, 300);
}

// Puts "GAME OVER" across the narrow well and four names of 20 characters into the name cells of
// the high score table.
void DrawGameOverAndTopTen(GraphicsDevice& gfx) {
  gfx.SetColor(8);
  gfx.Rectangle(223, 45, 402, 284);  // a 10-column well
  gfx.SetTextStyle(molvex::TriplexFont, molvex::HorizDir, 5);
  gfx.SetUserCharSize(4, 4, 4, 4);
  gfx.SetTextJustify(molvex::CenterText, molvex::CenterText);
  gfx.SetColor(6);
  // x 312 is the middle of the well's edges at 223 and 402, so overflow would show on both sides.
  gfx.OutTextXY(312, 171, "GAME OVER");
  gfx.SetTextStyle(molvex::TriplexFont, molvex::HorizDir, 1);
  gfx.SetUserCharSize(15, 32, 1, 2);
  gfx.SetColor(10);
  // Runs of wide letters and of dots try the extremes of width. Each name must have at least 20
  // characters, because substr throws when its start lies past the end.
  const std::string names[] = {"WWWWWWWWWWMMMMMMMMMM", "mmmmmmmmmmwwwwwwwwww",
                               "....................", "Molvex Contributors!"};
  for (int r = 0; r < 4; ++r) {
    for (std::size_t k = 0; k < 20; ++k) {
      // Characters are drawn one at a time, centred 11 pixels apart from x 173 to 382, so columns
      // line up whatever the letter widths. A letter wider than its cell touches its neighbour.
      gfx.OutTextXY(173 + 11 * static_cast<int>(k), 300 + 12 * r, names[r].substr(k, 1));
    }
  }
}

// The border shared by the level and menu sheets; their coordinates are laid out inside x 138 to
// 484 and y 47 to 306.
void DrawDialogFrame(GraphicsDevice& gfx) {
  gfx.SetColor(14);
  gfx.Rectangle(138, 47, 484, 306);
}

// The Level and Height screen's text over its boxes, with the turned "Height".
void DrawLevelScreen(GraphicsDevice& gfx) {
  DrawDialogFrame(gfx);
  gfx.SetTextStyle(molvex::DefaultFont, molvex::HorizDir, 2);
  // Boxes are 32 pixels wide and side by side: level 0 covers x 152 to 183 and level 9 covers 440
  // to 471, inside the frame.
  for (int level = 0; level <= 9; ++level) {
    gfx.SetColor(13);
    gfx.Rectangle(32 * level + 152, 67, 32 * level + 183, 90);
    // Level 5 and, further down, height 0 stand for the chosen values and get the other colour.
    gfx.SetColor(level == 5 ? 12 : 9);
    gfx.OutTextXY(32 * level + 161, 72, std::to_string(level));
  }
  // Heights go upward: box 0 covers y 240 to 265 and box 6 covers 90 to 115. The step of 25 makes
  // neighbours share an edge line, and the top one meets the bottom edge of the level row.
  for (int height = 0; height <= 6; ++height) {
    gfx.SetColor(13);
    gfx.Rectangle(296, 240 - 25 * height, 327, 265 - 25 * height);
    gfx.SetColor(height == 0 ? 12 : 9);
    gfx.OutTextXY(304, 246 - 25 * height, std::to_string(height));
  }
  gfx.SetTextStyle(molvex::DefaultFont, molvex::HorizDir, 1);
  gfx.SetColor(9);
  gfx.OutTextXY(157, 275, "Use arrow keys to select Level & Height");
  gfx.OutTextXY(205, 289, "Press return to start game");
  gfx.SetColor(2);
  gfx.SetTextStyle(molvex::TriplexFont, molvex::HorizDir, 1);
  gfx.SetUserCharSize(5, 6, 1, 2);
  gfx.OutTextXY(283, 48, "Level");
  gfx.SetTextStyle(molvex::TriplexFont, molvex::VertDir, 1);
  gfx.OutTextXY(270, 147, "Height");
}

// Draws the menu with its first item highlighted, then adds samples of other small text in the
// free space to its left and at its foot.
void DrawMainMenu(GraphicsDevice& gfx) {
  DrawDialogFrame(gfx);
  gfx.SetTextStyle(molvex::TriplexFont, molvex::HorizDir, 1);
  gfx.SetUserCharSize(3, 1, 3, 2);
  gfx.SetTextJustify(molvex::CenterText, molvex::CenterText);
  gfx.SetColor(12);
  gfx.OutTextXY(313, 76, "MolVeX");
  gfx.SetUserCharSize(6, 5, 3, 4);
  const char* items[] = {"Start Game",  "Game Options", "Set Controls",
                         "High Scores", "About Molvex", "Exit"};
  // Items are centred on x 313, 30 pixels apart, from y 121 to 271.
  for (int i = 0; i < 6; ++i) {
    gfx.SetColor(i == 0 ? 5 : 4);
    gfx.OutTextXY(313, 121 + 30 * i, items[i]);
  }
  // The score panel's numbers, top-justified, and a circled mark.
  gfx.SetTextJustify(molvex::CenterText, molvex::TopText);
  gfx.SetUserCharSize(3, 4, 1, 2);
  gfx.SetColor(12);
  gfx.OutTextXY(116, 158, "1234567");
  gfx.OutTextXY(116, 178, "42");
  gfx.SetColor(7);
  gfx.SetUserCharSize(2, 3, 4, 7);
  gfx.SetTextJustify(molvex::LeftText, molvex::CenterText);
  gfx.OutTextXY(281, 278, "C");
  // The circle's centre is set apart from the letter's anchor because the text starts at its left
  // edge, x 281, while the circle spans x 276 to 294.
  gfx.Circle(285, 282, 9);
}

// Not text, but drawn the same way: circles of the background pattern's
// sizes, the close-dot fill and an XOR highlight bar.
void DrawShapes(GraphicsDevice& gfx) {
  for (int r = 3; r <= 15; ++r) {
    // Thirteen circles with centres from x 20 to 500. The 40 pixel step leaves a gap even beside
    // the largest, which is 30 across; colours go round 12, 13 and 14.
    gfx.SetColor(12 + r % 3);
    gfx.Circle(20 + 40 * (r - 3), 30, r);
  }
  gfx.SetColor(7);
  gfx.Circle(320, 200, 120);
  gfx.SetFillStyle(molvex::CloseDotFill, 9);
  gfx.Bar(20, 60, 200, 120);
  gfx.SetFillStyle(molvex::SolidFill, 15);
  gfx.Bar(230, 60, 300, 120);
  // XOR combines the colour with what is already there: 13 over the solid bar's 15 gives 2. The
  // bar must therefore be drawn first.
  gfx.SetWriteMode(molvex::XORPut);
  gfx.SetColor(13);
  // The highlight is made of 24 single lines, and the rectangle lies one pixel outside them, so no
  // pixel of the fill is inverted again by the border.
  for (int y = 80; y <= 103; ++y) gfx.Line(211, y, 319, y);
  gfx.SetColor(12);
  gfx.Rectangle(210, 79, 320, 104);
  gfx.SetWriteMode(molvex::CopyPut);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  struct Sheet {
    const char* name;
    void (*draw)(GraphicsDevice&);
  };
  const Sheet sheets[] = {{"glyphs.png", DrawGlyphSheet},
                          {"set_controls.png", DrawSetControlsLabels},
                          {"game_over_top_ten.png", DrawGameOverAndTopTen},
                          {"level_screen.png", DrawLevelScreen},
                          {"main_menu.png", DrawMainMenu},
                          {"shapes.png", DrawShapes}};
  for (const Sheet& sheet : sheets) {
    // A new device for each sheet keeps text settings from leaking. DrawGameOverAndTopTen ends
    // with centred text, and DrawLevelScreen, drawn next, sets no justification of its own.
    GraphicsDevice gfx;
    sheet.draw(gfx);
    // The first failure ends the run with status 1; sheets written before it stay in the
    // directory.
    if (!WritePng(gfx, dir + "/" + sheet.name)) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), sheet.name);
      return 1;
    }
  }
  return 0;
}
