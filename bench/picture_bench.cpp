#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/present.h"
#include "platform/sdl/picture_scaler.h"

namespace molvex {
namespace {

// A screen with the usual mix: a black background, a frame, filled boxes
// and text.
void DrawScreen(GraphicsDevice& gfx) {
  gfx.SetColor(5);
  gfx.Rectangle(139, 65, 484, 420 * kScreenHeight / 480);
  for (int box = 0; box < 6; ++box) {
    gfx.SetFillStyle(SolidFill, 2 + box);
    gfx.Bar(232 + 26 * box, 140, 250 + 26 * box, 230);
  }
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetColor(12);
  gfx.OutTextXY(200, 60, "MolVeX");
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  gfx.SetColor(14);
  gfx.OutTextXY(170, 300, "Design and code: Molvex team");
}

// The whole picture for a window width wide (4:3), as a whole present draws
// it: rows that show the same page rows are copied.
void BM_ScaleWholePicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width * 3 / 4;
  GraphicsDevice gfx;
  DrawScreen(gfx);
  const std::array<Rgb, kPaletteSize> palette = gfx.PresentedPalette();
  PictureScaler scaler;
  scaler.Resize(width, height);
  std::vector<uint32_t> window(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const auto row = [&window, width](int y) { return window.data() + std::size_t(y) * width; };
  for (auto _ : state) {
    for (int y = 0; y < height; ++y) {
      if (y > 0 && scaler.RowTap(y) == scaler.RowTap(y - 1)) {
        std::memcpy(row(y), row(y - 1), std::size_t(width) * sizeof(uint32_t));
        continue;
      }
      scaler.ScaleRow(gfx.PagePixels(0), y, 0, width, palette, kArgbFormat, row(y));
    }
    benchmark::DoNotOptimize(window.data());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}
// The default window (sharp across), three times the page, and sizes whose
// columns mix too.
BENCHMARK(BM_ScaleWholePicture)->Arg(1280)->Arg(1920)->Arg(1440)->Arg(1000);

}  // namespace
}  // namespace molvex
