#include "render/play_screen.h"

#include "program.h"
#include "render/cell_drawing.h"
#include "render/panels.h"
#include "render/side_boxes.h"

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
  gfx.SetColor(14);
  gfx.Line(p.x + 1, p.y, q.x, q.y + 1);
  gfx.Line(p.x - 1, p.y, q.x, q.y - 1);
  gfx.SetColor(13);
  gfx.Line(p.x, p.y, q.x, q.y);
}

void DrawCornerFans(GraphicsDevice& gfx) {
  for (int i = 1; i <= kFanStrands; ++i) DrawStrand(gfx, {17 * i, 1}, {1, 260 - 10 * i});
  for (int i = 1; i <= kFanStrands; ++i) DrawStrand(gfx, {17 * i + 160, 1}, {630, 10 * i - 10});
  for (int i = 1; i <= kFanStrands; ++i) DrawStrand(gfx, {17 * i, kScreenHeight}, {1, 90 + 10 * i});
  for (int i = 1; i <= kFanStrands; ++i) {
    DrawStrand(gfx, {17 * i + 160, kScreenHeight}, {630, 360 - 10 * i});
  }
}

void DrawFrameCell(Program& program, int column, int row, int kind, int orientation) {
  DrawCellImage(program, column, row, kFrameColour, kind, orientation, kSolidStyle);
}

// The frame of a side box whose first column is left.
void DrawSideBox(Program& program, int left) {
  const int right = left + kBoxColumns - 1;
  const int top = kBoxFrameTopRow;
  const int bottom = kBoxFrameBottomRow;
  for (int column = left + 1; column < right; ++column) {
    DrawFrameCell(program, column, top, kStraight, kAcross);
    DrawFrameCell(program, column, bottom, kStraight, kAcross);
  }
  for (int row = kBoxTopRow; row <= kBoxBottomRow; ++row) {
    DrawFrameCell(program, left, row, kStraight, kUpDown);
    DrawFrameCell(program, right, row, kStraight, kUpDown);
  }
  DrawFrameCell(program, left, top, kCorner, 3);
  DrawFrameCell(program, left, bottom, kCorner, 2);
  DrawFrameCell(program, right, top, kCorner, 4);
  DrawFrameCell(program, right, bottom, kCorner, 1);
}

void RestorePlayCells(Program& program) {
  const GameLayout& layout = program.layout;
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    for (int row = kTopVisibleRow; row <= kBottomRow; ++row) RestoreCell(program, column, row);
  }
  ClearPreview(program);
}

void DrawLabels(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  const GameLayout& layout = program.layout;
  gfx.SetColor(11);
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  gfx.OutTextXY(CellX(layout.rightColumn) + 111, 144, "Next");
  gfx.OutTextXY(CellX(layout.leftColumn) - 127, 144, "Score");
  gfx.OutTextXY(CellX(layout.leftColumn) - 128, 204, "Lines");
}

}  // namespace

void DrawWellFrame(Program& program) {
  const GameLayout& layout = program.layout;
  const int left = layout.leftColumn - 1;
  const int right = layout.rightColumn + 1;
  for (int row = kTopVisibleRow; row <= kBottomRow; ++row) {
    DrawFrameCell(program, left, row, kStraight, kUpDown);
    DrawFrameCell(program, right, row, kStraight, kUpDown);
  }
  for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
    DrawFrameCell(program, column, kFrameTopRow, kStraight, kAcross);
    DrawFrameCell(program, column, kFrameBottomRow, kStraight, kAcross);
  }
  DrawFrameCell(program, left, kFrameTopRow, kCorner, 3);
  DrawFrameCell(program, right, kFrameTopRow, kCorner, 4);
  DrawFrameCell(program, left, kFrameBottomRow, kCorner, 2);
  DrawFrameCell(program, right, kFrameBottomRow, kCorner, 1);
  DrawSideBox(program, LeftBoxColumn(layout));
  DrawSideBox(program, NextBoxColumn(layout));
}

void DrawPlayScreen(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  gfx.PutImage(CellX(program.layout.rightColumn) + 65, 100, program.display.images.planetImage, CopyPut);
  gfx.SetColor(13);
  gfx.Rectangle(0, 0, 630, kScreenHeight - 1);
  gfx.Rectangle(1, 1, 629, kScreenHeight - 2);
  DrawCornerFans(gfx);
  DrawPanels(program, PanelPages::DrawingPageOnly);
  RestorePlayCells(program);
  DrawWellFrame(program);
  DrawLabels(program);
}

}  // namespace molvex
