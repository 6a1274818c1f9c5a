/*
 * Times the drawing calls of GraphicsDevice and the conversion of a drawn page to 32-bit pixels.
 * Each benchmark builds its own device before its timed loop, so set-up is not counted and no
 * drawing state passes from one benchmark to another. Inside a loop the picture carries over from
 * one iteration to the next, except in the fans benchmark, which clears it. Most loops also change
 * a colour or a position as they go, and that small cost is part of the result.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/present.h"

namespace molvex {
namespace {

void BM_BarFullScreen(benchmark::State& state) {
  GraphicsDevice gfx;
  int colour = 0;
  for (auto _ : state) {
    // The mask keeps the colour within 0 to 15: after 15 comes 0 again.
    gfx.SetFillStyle(SolidFill, ++colour & 15);
    gfx.Bar(0, 0, kScreenWidth, kScreenHeight);
  }
}
BENCHMARK(BM_BarFullScreen);

void BM_BarCell(benchmark::State& state) {
  GraphicsDevice gfx;
  int colour = 0;
  for (auto _ : state) {
    gfx.SetFillStyle(SolidFill, ++colour & 15);
    gfx.Bar(1, 1, 18, 12);
  }
}
BENCHMARK(BM_BarCell);

// One strand line of the play screen's corner fans.
void BM_LineDiagonal(benchmark::State& state) {
  GraphicsDevice gfx;
  int colour = 0;
  for (auto _ : state) {
    gfx.SetColor(++colour & 15);
    // The middle line of strand 14 in the first fan below: from (238, 1) to (1, 120).
    gfx.Line(17 * 14, 1, 1, 260 - 10 * 14);
  }
}
BENCHMARK(BM_LineDiagonal);

// The play screen's four corner fans: 27 strands of three lines each, two
// of the fans starting just below the page.
void BM_CornerFans(benchmark::State& state) {
  GraphicsDevice gfx;
  auto strand = [&gfx](int px, int py, int qx, int qy) {
    gfx.SetColor(14);
    gfx.Line(px + 1, py, qx, qy + 1);
    gfx.Line(px - 1, py, qx, qy - 1);
    // The middle line comes last, over the two outer ones.
    gfx.SetColor(13);
    gfx.Line(px, py, qx, qy);
  };
  for (auto _ : state) {
    // The last strand ends above the page: for i = 27 the end row is 260 - 270 = -10, so this fan
    // also times lines that leave the page.
    for (int i = 1; i <= 27; ++i) strand(17 * i, 1, 1, 260 - 10 * i);
    for (int i = 1; i <= 27; ++i) strand(17 * i + 160, 1, 630, 10 * i - 10);
    for (int i = 1; i <= 27; ++i) strand(17 * i, kScreenHeight, 1, 90 + 10 * i);
    for (int i = 1; i <= 27; ++i) strand(17 * i + 160, kScreenHeight, 630, 360 - 10 * i);
    // Clearing is timed along with the 324 lines.
    gfx.ClearDevice();
  }
}
BENCHMARK(BM_CornerFans)->Unit(benchmark::kMicrosecond);

void BM_PutImageCell(benchmark::State& state) {
  GraphicsDevice gfx;
  gfx.SetFillStyle(SolidFill, 5);
  gfx.Bar(1, 1, 18, 12);
  Image cell;
  gfx.GetImage(1, 1, 18, 12, cell);
  const PutOp op = state.range(0) ? XORPut : CopyPut;
  int column = 0;
  for (auto _ : state) {
    // Steps through ten places, x = 223 to 385. With XORPut, a second visit to a place undoes the
    // first.
    column = (column + 1) % 10;
    gfx.PutImage(column * 18 + 223, 57, cell, op);
  }
}
BENCHMARK(BM_PutImageCell)->Arg(0)->Arg(1);

void BM_OutTextMenuLine(benchmark::State& state) {
  GraphicsDevice gfx;
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetUserCharSize(6, 5, 3, 4);
  gfx.SetTextJustify(CenterText, CenterText);
  int colour = 0;
  for (auto _ : state) {
    gfx.SetColor(4 + (++colour & 1));
    gfx.OutTextXY(313, 151, "Game Options");
  }
}
BENCHMARK(BM_OutTextMenuLine);

void BM_OutTextDefaultFont(benchmark::State& state) {
  GraphicsDevice gfx;
  int colour = 0;
  for (auto _ : state) {
    gfx.SetColor(++colour & 15);
    gfx.OutTextXY(157, 275, "Use arrow keys to select Level & Height");
  }
}
BENCHMARK(BM_OutTextDefaultFont);

void BM_ConvertPageArea(benchmark::State& state) {
  GraphicsDevice gfx;
  for (int y = 0; y < kScreenHeight; ++y) {
    // Neighbours in a row always differ in colour, so the conversion meets no runs of one colour.
    for (int x = 0; x < kScreenWidth; ++x) gfx.PutPixel(x, y, (x ^ y) & 15);
  }
  std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
  for (auto _ : state) {
    // The palette is packed anew in each iteration, so its cost is included.
    ConvertPageArea(gfx, 0, PageRect::Whole(), PackPalette(gfx, kArgbFormat), argb.data());
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertPageArea)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace molvex
