#include "render/page_flip.h"

#include "program.h"

namespace molvex {

void FlipPage(Program& program) {
  program.platform.BeforeFlip();
  FlipPageWithoutWaiting(program);
}

void FlipPageWithoutWaiting(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  if (program.render.visiblePage == 0) {
    program.render.visiblePage = 1;
    gfx.SetActivePage(0);
    gfx.SetVisualPage(1);
  } else {
    program.render.visiblePage = 0;
    gfx.SetActivePage(1);
    gfx.SetVisualPage(0);
  }
  program.platform.AfterFlip();
}

void DrawDialogFrame(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  gfx.SetFillStyle(EmptyFill, 8);
  gfx.Bar(138, 47, 484, 306);
  gfx.SetColor(14);
  gfx.Rectangle(138, 47, 484, 306);
  gfx.SetColor(0);
  // The strip at the right edge of the screen is cleared along with the
  // dialog, so nothing a game left there survives into the menus.
  gfx.SetFillStyle(EmptyFill, 8);
  gfx.Bar(624, 1, kScreenWidth, kScreenHeight);
}

}  // namespace molvex
