/*
 * Runs the menu until an item is chosen and leaves the result in program.menu: menuChoice, or one
 * of the replay flags for Alt+R and Alt+S. Both pages start out alike; each move then edits the
 * hidden page and flips it into view, which is why the code tracks the highlight of both pages.
 * Acting on the choice is left to the caller.
 */
#include "screens/main_menu.h"

#include "numbered.h"
#include "platform/keys.h"
#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_flip.h"
#include "screens/main_menu_items.h"

namespace molvex {

namespace {

constexpr int kItemColour = 4;
constexpr int kHighlightColour = 5;

void DrawItem(GraphicsDevice& gfx, int choice, int colour) {
  const MenuItem& item = Numbered(kMenuItems, choice);
  gfx.SetColor(colour);
  gfx.OutTextXY(kMenuItemX, item.y, item.text);
}

void DrawMenuPage(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  DrawDialogFrame(program.gfx);
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetUserCharSize(3, 1, 3, 2);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.SetColor(12);
  gfx.OutTextXY(313, 76, "MolVeX");
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetUserCharSize(6, 5, 3, 4);
  for (int choice = 1; choice <= kMenuExit; ++choice) {
    DrawItem(gfx, choice, choice == kMenuStartGame ? kHighlightColour : kItemColour);
  }
  FlipPage(program.display);
}

// Each page keeps the highlight it was last drawn with, so the hidden page
// still shows the previous highlight: unhighlight that one, highlight the new.
void MoveMenuHighlight(Program& program, int& previous, int step) {
  MenuState& menu = program.menu;
  const int next = menu.menuChoice + step;
  DrawItem(program.gfx, previous, kItemColour);
  DrawItem(program.gfx, next, kHighlightColour);
  FlipPage(program.display);
  // The page just hidden still highlights the item being left. Moving 1, 2, 3: the first move sets
  // previous to 1, so the second clears item 1, highlights 3 and sets previous to 2.
  previous = menu.menuChoice;
  menu.menuChoice = next;
}

uint8_t ReadMenuKey(Platform& platform) {
  uint8_t key;
  do {
    key = platform.ReadKeyCode();
  } while (key == kNoKey);
  return key;
}

// Handles one key; true once an item is chosen.
bool HandleMenuKey(Program& program, int& previous) {
  MenuState& menu = program.menu;
  const uint8_t key = ReadMenuKey(program.platform);
  // Stays 0 for a plain key, so one chain can test digits and scan codes together.
  uint8_t scan = 0;
  if (key == kKeyExtended) scan = program.platform.ReadKeyCode();

  if (key == '2' || scan == kScanDown) {
    if (menu.menuChoice != kMenuExit) MoveMenuHighlight(program, previous, +1);
  } else if (key == '8' || scan == kScanUp) {
    if (menu.menuChoice != kMenuStartGame) MoveMenuHighlight(program, previous, -1);
  } else if (scan == kScanAltR || scan == kScanAltS) {
    // The replay keys need a sequence from an earlier game.
    if (!program.sequence.Drawn()) return false;
    (scan == kScanAltR ? menu.replayGame : menu.repeatChoice) = true;
    return true;
  } else if (key == kKeyEsc) {
    menu.menuChoice = kMenuExit;
    return true;
  } else if (key == kKeyEnter) {
    return true;
  }
  return false;
}

}  // namespace

void RunMainMenu(Program& program) {
  program.screen = Screen::Menu;
  MenuState& menu = program.menu;
  menu.menuChoice = kMenuStartGame;
  int previous = kMenuStartGame;
  // Each call draws one page and flips, so two calls leave both pages highlighting the first item,
  // as previous claims.
  DrawMenuPage(program);
  DrawMenuPage(program);
  // Cleared on each visit, or a replay asked for earlier would still be in force.
  menu.replayGame = false;
  menu.repeatChoice = false;

  while (!HandleMenuKey(program, previous)) {
  }

  DrawDialogFrame(program.gfx);
  FlipPage(program.display);
  program.gfx.SetTextJustify(LeftText, TopText);
}

}  // namespace molvex
