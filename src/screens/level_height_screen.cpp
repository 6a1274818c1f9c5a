/*
 * Sets the starting level (0..9) and height (0..6) in program.game, either from the player's keys
 * or, for a replay, from the last choice without showing the screen. Both pages are first drawn in
 * full; after that a key redraws just the two numbers it affects, on both pages, so the pages stay
 * alike. Enter ends the loop through the returned key and Esc through cancelGame, and the levels
 * reached are then kept in program.levelChoice.
 */
#include "screens/level_height_screen.h"

#include <string>

#include "play/new_piece_sequence.h"
#include "play/piece_sequence.h"
#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_clear.h"
#include "render/page_flip.h"

namespace molvex {

namespace {

constexpr int kSelectedColour = 12;
constexpr int kPlainColour = 9;
constexpr int kBoxColour = 13;
constexpr int kMaxLevel = 9;
constexpr int kMaxHeight = 6;

void DrawNumber(GraphicsDevice& gfx, int x, int y, int number) {
  gfx.OutTextXY(x, y, std::to_string(number));
}

// Level n has its box from x = 32n + 152 to 32n + 183 and its number at 32n + 161, so level 5 sits
// in 312..343 with its number at 321. RedrawSelection's callers use the same positions.
void DrawLevelStrip(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  gfx.SetFillStyle(CloseDotFill, 0);
  gfx.Bar(151, 67, 470, 90);
  for (int level = 1; level <= kMaxLevel; ++level) {
    gfx.SetColor(kBoxColour);
    gfx.Rectangle(32 * level + 152, 67, 32 * level + 183, 90);
    gfx.SetColor(level == program.game.level ? kSelectedColour : kPlainColour);
    DrawNumber(gfx, 32 * level + 161, 72, level);
  }
  gfx.SetColor(kBoxColour);
  gfx.Rectangle(152, 67, 183, 90);
  gfx.Rectangle(151, 67, 470, 90);
  // Level 0 needs no selected case, because the screen opens on level 5.
  gfx.SetColor(kPlainColour);
  gfx.OutTextXY(161, 72, "0");
}

// The screen always opens on height 0, so only 0 is drawn selected.
void DrawHeightColumn(GraphicsDevice& gfx) {
  // Bar uses the fill style that DrawLevelStrip set, so the strip has to be drawn first.
  gfx.Bar(295, 90, 326, 265);
  // The boxes run from the top down while the numbers run from the bottom up: k = 6 draws the top
  // box, 90..115, but the number 1 at y 221. After all six passes every box has its number.
  for (int k = 6; k >= 1; --k) {
    gfx.SetColor(kBoxColour);
    gfx.Rectangle(296, 240 - 25 * k, 326, 265 - 25 * k);
    gfx.Rectangle(296, 240 - 25 * k, 327, 265 - 25 * k);
    gfx.SetColor(kPlainColour);
    DrawNumber(gfx, 304, 25 * k + 71, 7 - k);
  }
  gfx.SetColor(kBoxColour);
  gfx.Rectangle(296, 240, 327, 265);
  gfx.Rectangle(295, 90, 326, 265);
  gfx.SetColor(kSelectedColour);
  gfx.OutTextXY(304, 246, "0");
}

void DrawTexts(GraphicsDevice& gfx) {
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  gfx.SetColor(kPlainColour);
  gfx.OutTextXY(157, 275, "Use arrow keys to select Level & Height");
  gfx.OutTextXY(205, 289, "Press return to start game");
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  gfx.SetColor(2);
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetUserCharSize(5, 6, 1, 2);
  gfx.OutTextXY(283, 48, "Level");
  gfx.SetTextStyle(TriplexFont, VertDir, 1);
  gfx.OutTextXY(270, 147, "Height");
}

void DrawScreenPage(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  gfx.SetColor(12);
  ClearPage(gfx);
  DrawDialogFrame(program.gfx);
  DrawLevelStrip(program);
  DrawHeightColumn(gfx);
  DrawTexts(gfx);
}

// The number left behind goes back to the plain colour and the new one is
// drawn selected, each straight over itself, on both pages.
void RedrawSelection(Program& program, int oldX, int oldY, int oldNumber, int newX, int newY,
                     int newNumber) {
  GraphicsDevice& gfx = program.gfx;
  for (int pass = 0; pass < 2; ++pass) {
    gfx.SetColor(kPlainColour);
    DrawNumber(gfx, oldX, oldY, oldNumber);
    gfx.SetColor(kSelectedColour);
    DrawNumber(gfx, newX, newY, newNumber);
    // The second flip brings back the page that was visible before, now with the same numbers as
    // the other.
    FlipPage(program.display);
  }
}

void LevelUp(Program& program) {
  int16_t& level = program.game.level;
  if (level == kMaxLevel) return;
  ++level;
  // The level has already been stepped, so the old number lies one cell to the left: going from 5
  // to 6, the old x is 32 * 6 + 129 = 321 and the new one 353.
  RedrawSelection(program, 32 * level + 129, 72, level - 1, 32 * level + 161, 72, level);
}

void LevelDown(Program& program) {
  int16_t& level = program.game.level;
  if (level == 0) return;
  --level;
  RedrawSelection(program, 32 * level + 193, 72, level + 1, 32 * level + 161, 72, level);
}

void HeightUp(Program& program) {
  int16_t& height = program.game.height;
  if (height == kMaxHeight) return;
  ++height;
  // Heights grow upwards by 25 pixels: going from 0 to 1, the old number is at 271 - 25 = 246 and
  // the new one at 221.
  RedrawSelection(program, 304, 271 - 25 * height, height - 1, 304, 246 - 25 * height, height);
}

void HeightDown(Program& program) {
  int16_t& height = program.game.height;
  if (height == 0) return;
  --height;
  RedrawSelection(program, 304, 221 - 25 * height, height + 1, 304, 246 - 25 * height, height);
}

void ActOnExtendedKey(Program& program, uint8_t scanCode) {
  switch (scanCode) {
    case kScanLeft:
      LevelDown(program);
      break;
    case kScanRight:
      LevelUp(program);
      break;
    case kScanUp:
      HeightUp(program);
      break;
    case kScanDown:
      HeightDown(program);
      break;
    default:
      break;
  }
}

// Returns the key read, so that the caller sees Return.
uint8_t ReadAndActOnKey(Program& program) {
  Platform& platform = program.platform;
  const uint8_t key = platform.ReadKeyCode();
  switch (key) {
    case kKeyExtended:
      // An arrow key arrives as two codes, the prefix and then the scan code, so a second read is
      // needed.
      ActOnExtendedKey(program, platform.ReadKeyCode());
      break;
    case '4':
      LevelDown(program);
      break;
    case '6':
      LevelUp(program);
      break;
    case '8':
      HeightUp(program);
      break;
    case '2':
      HeightDown(program);
      break;
    case kKeyEsc:
      program.game.cancelGame = true;
      break;
    default:
      break;
  }
  return key;
}

}  // namespace

void SelectLevelAndHeight(Program& program) {
  GameState& game = program.game;
  LevelChoice& choice = program.levelChoice;
  const MenuState& menu = program.menu;
  if (menu.replayGame || menu.repeatChoice) {
    // Both replay kinds restart at the first piece with the last level and height, but
    // repeatChoice draws a new sequence first while replayGame keeps the old one.
    if (menu.repeatChoice)
      NewPieceSequence(program.sequence, program.layout, program.random, program.platform);
    program.sequence.sequenceIndex = 0;
    game.level = choice.lastLevel;
    game.height = choice.lastHeight;
    return;
  }
  program.screen = Screen::Level;
  NewPieceSequence(program.sequence, program.layout, program.random, program.platform);
  // Must come before the pages are drawn: the strip highlights game.level, and the height column
  // assumes 0.
  game.level = 5;
  game.height = 0;
  GraphicsDevice& gfx = program.gfx;
  gfx.SetColor(12);
  gfx.SetTextStyle(DefaultFont, HorizDir, 2);
  for (int pass = 0; pass < 2; ++pass) {
    DrawScreenPage(program);
    FlipPage(program.display);
    // DrawTexts leaves the vertical triplex font selected. The numbers need this one, both on the
    // second page and in the later redraws.
    gfx.SetTextStyle(DefaultFont, HorizDir, 2);
  }
  uint8_t key = 0;
  while (key != kKeyEnter && !game.cancelGame) {
    // Keys typed while a number was being redrawn are lost.
    DiscardWaitingKeys(program.platform);
    key = ReadAndActOnKey(program);
  }
  DrawDialogFrame(program.gfx);
  FlipPage(program.display);
  gfx.SetTextStyle(DefaultFont, HorizDir, 1);
  // The range checks in the step functions keep both values small enough for uint8_t. Esc also
  // comes through here, so a cancelled visit updates the choice too.
  choice.lastLevel = static_cast<uint8_t>(game.level);
  choice.lastHeight = static_cast<uint8_t>(game.height);
}

}  // namespace molvex
