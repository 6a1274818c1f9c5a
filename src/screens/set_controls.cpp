/*
 * Lets the player rebind the play keys on a copy of the bindings, which is stored and saved when
 * Enter is pressed on a key row. RunSetControls draws the screen on both pages and then loops on
 * HandleKey, which moves the cursor, binds a typed key or restores the defaults. Drawing goes to
 * the hidden page and FlipPage shows it, so a change has to reach both pages, either by drawing it
 * twice or through the previous row kept in ControlsCursor.
 */
#include "screens/set_controls.h"

#include <array>

#include "numbered.h"
#include "platform/keys.h"
#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_flip.h"
#include "screens/control_labels.h"
#include "settings/bindable_keys.h"
#include "settings/settings_file_access.h"

namespace molvex {

namespace {

constexpr int kActionRows = KeyBindings::kCount;
constexpr int kResetRow = 8;
constexpr int kLabelX = 175;
constexpr int kKeyX = 415;
constexpr int kNormalColour = 7;
constexpr int kCursorColour = 1;
constexpr int kResetCursorColour = 12;

// The keys being edited; the bindings themselves change only on leaving.
using KeyCodes = std::array<uint8_t, kActionRows>;

// Rows count from 1, so row 1 is at y 70 and row 7 at y 232; the reset item, row 8, has its own
// fixed place instead.
constexpr int RowY(int row) { return 43 + 27 * row; }

void DrawKeyLabel(Program& program, const KeyCodes& keys, int row, int colour) {
  program.gfx.SetColor(colour);
  program.gfx.OutTextXY(kKeyX, RowY(row), KeyLabel(Numbered(keys, row)));
}

void DrawResetItem(Program& program, int colour) {
  program.gfx.SetColor(colour);
  program.gfx.OutTextXY(226, 270, "Reset to Default");
}

void DrawItem(Program& program, const KeyCodes& keys, int row, int colour) {
  if (row == kResetRow) {
    DrawResetItem(program, colour);
  } else {
    DrawKeyLabel(program, keys, row, colour);
  }
}

// Blanks the column first, as a narrow label would not cover a wider old one. The keys all end up
// in the normal colour, so the caller must draw the cursor afterwards.
void RedrawKeyColumn(Program& program, const KeyCodes& keys) {
  GraphicsDevice& gfx = program.gfx;
  gfx.SetFillStyle(SolidFill, 0);
  gfx.Bar(413, 271, 470, 291);
  gfx.Bar(413, 68, 470, 270);
  for (int row = 1; row <= kActionRows; ++row) DrawKeyLabel(program, keys, row, kNormalColour);
}

void DrawControlsScreen(Program& program, const KeyCodes& keys) {
  GraphicsDevice& gfx = program.gfx;
  DrawDialogFrame(program.gfx);
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetUserCharSize(5, 7, 5, 8);
  gfx.SetColor(2);
  for (int row = 1; row <= kActionRows; ++row) {
    gfx.OutTextXY(kLabelX, RowY(row), ControlLabel(static_cast<std::size_t>(row - 1)));
  }
  DrawResetItem(program, kNormalColour);
  for (int row = 1; row <= kActionRows; ++row) DrawKeyLabel(program, keys, row, kNormalColour);
  DrawKeyLabel(program, keys, 1, kCursorColour);
  FlipPage(program.display);
}

// The cursor follows the main menu's two-page scheme: the hidden page still
// shows the cursor from before the last move, on the previous row.
struct ControlsCursor {
  int row = 1;
  int previous = 1;
};

void MoveCursor(Program& program, const KeyCodes& keys, ControlsCursor& cursor, int step) {
  // Clearing comes before highlighting because a step back lands on the previous row itself. From
  // row 2 with previous 1, a step down clears row 1, sets previous to 2 and highlights row 3.
  DrawItem(program, keys, cursor.previous, kNormalColour);
  cursor.previous = cursor.row;
  cursor.row += step;
  DrawItem(program, keys, cursor.row, cursor.row == kResetRow ? kResetCursorColour : kCursorColour);
  FlipPage(program.display);
}

void ResetToDefault(Program& program, KeyCodes& keys, ControlsCursor& cursor) {
  const KeyBindings defaults;
  for (int row = 1; row <= kActionRows; ++row) Numbered(keys, row) = defaults.Slot(row - 1);
  for (int pass = 0; pass < 2; ++pass) {
    RedrawKeyColumn(program, keys);
    DrawKeyLabel(program, keys, 1, kCursorColour);
    DrawResetItem(program, kNormalColour);
    FlipPage(program.display);
  }
  // Both pages now highlight row 1, which is what a fresh cursor says.
  cursor = ControlsCursor{};
}

// The second pass brings the page just hidden up to date without showing it.
void BindKey(Program& program, KeyCodes& keys, ControlsCursor& cursor, uint8_t code) {
  Numbered(keys, cursor.row) = code;
  // Binding moves on to the next action, 3 to 4 for example, but stays on row 7 rather than
  // entering the reset item.
  const int cursorRow = cursor.row < kActionRows ? cursor.row + 1 : kActionRows;
  for (int pass = 0; pass < 2; ++pass) {
    RedrawKeyColumn(program, keys);
    // After a move up from the reset item the hidden page still highlights it, and the key
    // column's redraw does not repaint it.
    if (cursor.previous == kResetRow) DrawResetItem(program, kNormalColour);
    DrawKeyLabel(program, keys, cursorRow, kCursorColour);
    if (pass == 0) FlipPage(program.display);
  }
  cursor.row = cursorRow;
  cursor.previous = cursor.row;
}

// Returns true when the screen is done.
bool HandleKey(Program& program, KeyCodes& keys, ControlsCursor& cursor) {
  const uint8_t code = program.platform.ReadKeyCode();
  if (code == kKeyExtended) {
    // Read even when it is no arrow: left waiting, the second byte would be taken for a typed key.
    const uint8_t scan = program.platform.ReadKeyCode();
    if (scan == kScanUp && cursor.row != 1) MoveCursor(program, keys, cursor, -1);
    if (scan == kScanDown && cursor.row < kResetRow) MoveCursor(program, keys, cursor, +1);
    return false;
  }
  if (code == kKeyEnter) {
    if (cursor.row != kResetRow) return true;
    ResetToDefault(program, keys, cursor);
    return false;
  }
  // Esc fails IsBindableKey and does nothing here, so Enter on rows 1..7 is the way out.
  if (cursor.row != kResetRow && IsBindableKey(code)) BindKey(program, keys, cursor, code);
  return false;
}

}  // namespace

void RunSetControls(Program& program) {
  program.screen = Screen::Controls;
  KeyCodes keys;
  for (int row = 1; row <= kActionRows; ++row)
    Numbered(keys, row) = program.keyBindings.Slot(row - 1);

  program.gfx.SetTextJustify(LeftText, TopText);
  DrawControlsScreen(program, keys);
  // Each call flips, so the second one fills the other page.
  DrawControlsScreen(program, keys);

  ControlsCursor cursor;
  while (!HandleKey(program, keys, cursor)) {
  }

  for (int row = 1; row <= kActionRows; ++row) {
    // Letters become lower case only here; KeyLabel shows "J" for either case.
    program.keyBindings.Slot(row - 1) = StoredKeyCode(Numbered(keys, row));
  }
  SaveSettingsFile(program.settingsFile, program.StoredSettings());
  DrawDialogFrame(program.gfx);
  FlipPage(program.display);
}

}  // namespace molvex
