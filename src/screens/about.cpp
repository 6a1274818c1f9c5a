/*
 * Draws the text lines centred, flips the page into view and waits for a key.
 */
#include "screens/about.h"

#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_flip.h"
#include "screens/about_text.h"

namespace molvex {

void ShowAbout(Program& program) {
  program.screen = Screen::About;
  GraphicsDevice& gfx = program.gfx;
  DrawDialogFrame(program.gfx);
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetTextJustify(CenterText, CenterText);
  for (const AboutLine& line : kAboutLines) {
    gfx.SetColor(line.colour);
    gfx.OutTextXY(kAboutTextX, line.y, line.text);
  }
  FlipPage(program.display);

  Platform& platform = program.platform;
  // Keys typed before the page appeared would otherwise close it at once.
  DiscardWaitingKeys(platform);
  platform.ReadKeyCode();

  // The alignment stays set on the device, so the centring is undone here.
  gfx.SetTextJustify(LeftText, TopText);
  DrawDialogFrame(program.gfx);
  FlipPage(program.display);
}

}  // namespace molvex
