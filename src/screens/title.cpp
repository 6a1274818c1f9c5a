/*
 * Draws the credits and a mosaic of cells on the hidden page, shows it and waits for a key. The
 * page hidden by that flip is cleared while the title is still on view, and text justification is
 * left at left and top.
 */
#include "screens/title.h"

#include "platform/keys.h"
#include "program.h"
#include "render/cell_drawing.h"
#include "render/dialog_frame.h"
#include "render/page_clear.h"
#include "render/page_flip.h"
#include "screens/title_mosaic.h"

namespace molvex {

namespace {

constexpr int kTypeAheadDiscard = 50;
constexpr const char* kFirstCredit = "Design and code: Molvex team";
// The gap at the front leaves room for the circled mark drawn before it.
constexpr const char* kSecondCredit = "Copyright      Molvex authors";

void DrawTitleText(GraphicsDevice& gfx) {
  gfx.SetColor(12);
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  // Sizes are fractions of the normal one: 3/1 wide and 3/2 high.
  gfx.SetUserCharSize(3, 1, 3, 2);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.OutTextXY(313, 76, "MolVeX");

  gfx.SetColor(6);
  gfx.SetUserCharSize(2, 3, 3, 7);
  gfx.OutTextXY(311, 224, "Version 2.0");

  gfx.SetColor(2);
  gfx.SetUserCharSize(2, 3, 4, 7);
  gfx.OutTextXY(313, 250, kFirstCredit);

  gfx.SetColor(7);
  gfx.OutTextXY(312, 280, kSecondCredit);
  gfx.SetTextJustify(LeftText, CenterText);
  gfx.OutTextXY(281, 278, "C");
  gfx.Circle(285, 282, 9);
}

void DrawMosaic(Program& program) {
  program.display.render.xHalfShift = true;
  for (const MosaicCell& cell : kTitleMosaic) {
    DrawCellImage(program.display, cell.column, cell.row, cell.colour, cell.kind, cell.orientation,
                  kSolidStyle);
  }
  // The shift is shared render state, so it must be off again before other cells are drawn.
  program.display.render.xHalfShift = false;
}

}  // namespace

void ShowTitle(Program& program) {
  program.screen = Screen::Title;
  GraphicsDevice& gfx = program.gfx;
  ClearPage(gfx);
  DrawDialogFrame(program.gfx);
  DrawTitleText(gfx);
  DrawMosaic(program);
  FlipPage(program.display);

  ClearPage(gfx);
  gfx.SetTextJustify(LeftText, TopText);

  Platform& platform = program.platform;
  // Drops at most 50 waiting codes, so keys typed during start-up do not dismiss the title.
  for (int i = 0; i < kTypeAheadDiscard; ++i) {
    if (platform.KeyAvailable()) platform.ReadKeyCode();
  }
  while (platform.ReadKeyCode() == kNoKey) {
  }
}

}  // namespace molvex
