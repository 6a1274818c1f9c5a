#include "render/dialog_frame.h"

#include "platform/graphics.h"

namespace molvex {

void DrawDialogFrame(GraphicsDevice& gfx) {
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
