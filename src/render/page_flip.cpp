#include "render/page_flip.h"

#include "program.h"

namespace molvex {

void FlipPage(Program& program) {
  program.platform.BeforeFlip();
  FlipPageWithoutWaiting(program);
}

void FlipPageWithoutWaiting(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  if (program.display.render.visiblePage == 0) {
    program.display.render.visiblePage = 1;
    gfx.SetActivePage(0);
    gfx.SetVisualPage(1);
  } else {
    program.display.render.visiblePage = 0;
    gfx.SetActivePage(1);
    gfx.SetVisualPage(0);
  }
  program.platform.AfterFlip();
}

}  // namespace molvex
