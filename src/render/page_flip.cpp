/*
 * Swaps the two graphics pages: the page just drawn is shown and the other becomes the drawing
 * page, with visiblePage recording which one is on show.
 */
#include "render/page_flip.h"

#include "platform/platform.h"
#include "render/display.h"

namespace molvex {

void FlipPage(Display& display) {
  display.platform.BeforeFlip();
  FlipPageWithoutWaiting(display);
}

void FlipPageWithoutWaiting(Display& display) {
  GraphicsDevice& gfx = display.gfx;
  if (display.render.visiblePage == 0) {
    display.render.visiblePage = 1;
    gfx.SetActivePage(0);
    gfx.SetVisualPage(1);
  } else {
    display.render.visiblePage = 0;
    gfx.SetActivePage(1);
    gfx.SetVisualPage(0);
  }
  display.platform.AfterFlip();
}

}  // namespace molvex
