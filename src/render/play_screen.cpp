/*
 * Draws the still parts of the play screen onto the current drawing page, without flipping.
 * DrawPlayScreen works from back to front: planet image, border and corner fans first, then the
 * panels, the restored play cells, the frames and the labels, so later parts cover earlier ones.
 * Positions around the well come from the layout's columns, so the well, both side boxes and their
 * texts move together; border and fans stay at fixed pixels.
 */
#include "render/play_screen.h"

#include "render/cell_drawing.h"
#include "render/display.h"
#include "render/panels.h"
#include "render/side_boxes.h"
#include "settings/game_layout.h"

namespace molvex {

namespace {

constexpr int kFrameColour = 8;
constexpr int kCorner = 2;
constexpr int kStraight = 4;
constexpr int kAcross = 1;  // Straight joined left and right
constexpr int kUpDown = 2;  // Straight joined up and down
constexpr int kFanStrands = 27;
// The well's frame: the rows just above and below its visible rows.
constexpr int kFrameTopRow = kTopVisibleRow - 1;
constexpr int kFrameBottomRow = kBottomRow + 1;

struct Point {
  int x;
  int y;
};

// One strand of a corner fan: a dark line between two lighter ones.
void DrawStrand(GraphicsDevice& gfx, Point p, Point q) {
  // The outer lines shift one pixel in x where the strand leaves the horizontal edge and one in y
  // where it meets the vertical edge. The dark line goes last so that it stays whole where they
  // overlap.
  gfx.SetColor(14);
  gfx.Line(p.x + 1, p.y, q.x, q.y + 1);
  gfx.Line(p.x - 1, p.y, q.x, q.y - 1);
  gfx.SetColor(13);
  gfx.Line(p.x, p.y, q.x, q.y);
}

void DrawCornerFans(GraphicsDevice& gfx) {
  // The start walks along the top edge while the end climbs the left one: strand 1 runs from (17,
  // 1) to (1, 250), strand 26 ends at y 0 and strand 27 at y -10, above the page. The other fans
  // do the same in their own corners.
  for (int i = 1; i <= kFanStrands; ++i) DrawStrand(gfx, {17 * i, 1}, {1, 260 - 10 * i});
  for (int i = 1; i <= kFanStrands; ++i) DrawStrand(gfx, {17 * i + 160, 1}, {630, 10 * i - 10});
  for (int i = 1; i <= kFanStrands; ++i) DrawStrand(gfx, {17 * i, kScreenHeight}, {1, 90 + 10 * i});
  for (int i = 1; i <= kFanStrands; ++i) {
    DrawStrand(gfx, {17 * i + 160, kScreenHeight}, {630, 360 - 10 * i});
  }
}

void DrawFrameCell(Display& display, int column, int row, int kind, int orientation) {
  DrawCellImage(display, column, row, kFrameColour, kind, orientation, kSolidStyle);
}

// The frame of a side box whose first column is left.
void DrawSideBox(Display& display, int left) {
  // With left 1, right is 8: straight pieces fill columns 2 to 7 and the corners take 1 and 8.
  const int right = left + kBoxColumns - 1;
  const int top = kBoxFrameTopRow;
  const int bottom = kBoxFrameBottomRow;
  for (int column = left + 1; column < right; ++column) {
    DrawFrameCell(display, column, top, kStraight, kAcross);
    DrawFrameCell(display, column, bottom, kStraight, kAcross);
  }
  for (int row = kBoxTopRow; row <= kBoxBottomRow; ++row) {
    DrawFrameCell(display, left, row, kStraight, kUpDown);
    DrawFrameCell(display, right, row, kStraight, kUpDown);
  }
  // Corner orientations: 3 is top left, 2 bottom left, 4 top right and 1 bottom right, the same in
  // DrawWellFrame.
  DrawFrameCell(display, left, top, kCorner, 3);
  DrawFrameCell(display, left, bottom, kCorner, 2);
  DrawFrameCell(display, right, top, kCorner, 4);
  DrawFrameCell(display, right, bottom, kCorner, 1);
}

void RestorePlayCells(Display& display, const GameLayout& layout) {
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    for (int row = kTopVisibleRow; row <= kBottomRow; ++row) RestoreCell(display, column, row);
  }
  ClearPreview(display, layout);
}

void DrawLabels(GraphicsDevice& gfx, const GameLayout& layout) {
  gfx.SetColor(11);
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  gfx.OutTextXY(CellX(layout.rightColumn) + 111, 144, "Next");
  gfx.OutTextXY(CellX(layout.leftColumn) - 127, 144, "Score");
  gfx.OutTextXY(CellX(layout.leftColumn) - 128, 204, "Lines");
}

}  // namespace

void DrawWellFrame(Display& display, const GameLayout& layout) {
  const int left = layout.leftColumn - 1;
  const int right = layout.rightColumn + 1;
  for (int row = kTopVisibleRow; row <= kBottomRow; ++row) {
    DrawFrameCell(display, left, row, kStraight, kUpDown);
    DrawFrameCell(display, right, row, kStraight, kUpDown);
  }
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    DrawFrameCell(display, column, kFrameTopRow, kStraight, kAcross);
    DrawFrameCell(display, column, kFrameBottomRow, kStraight, kAcross);
  }
  DrawFrameCell(display, left, kFrameTopRow, kCorner, 3);
  DrawFrameCell(display, right, kFrameTopRow, kCorner, 4);
  DrawFrameCell(display, left, kFrameBottomRow, kCorner, 2);
  DrawFrameCell(display, right, kFrameBottomRow, kCorner, 1);
  DrawSideBox(display, LeftBoxColumn(layout));
  DrawSideBox(display, NextBoxColumn(layout));
}

void DrawPlayScreen(Display& display, const GameLayout& layout, const GameState& game) {
  GraphicsDevice& gfx = display.gfx;
  gfx.PutImage(CellX(layout.rightColumn) + 65, 100, display.images.planetImage, CopyPut);
  gfx.SetColor(13);
  gfx.Rectangle(0, 0, 630, kScreenHeight - 1);
  gfx.Rectangle(1, 1, 629, kScreenHeight - 2);
  DrawCornerFans(gfx);
  // Both panel passes land on this page, since a flip here would send the rest of the screen to
  // the other page.
  DrawPanels(display, layout, game, PanelPages::DrawingPageOnly);
  RestorePlayCells(display, layout);
  DrawWellFrame(display, layout);
  DrawLabels(display.gfx, layout);
}

}  // namespace molvex
