#include "screens/name_entry.h"

#include <string>

#include "platform/keys.h"
#include "program.h"
#include "render/colour_schemes.h"
#include "render/dialog_frame.h"
#include "render/page_flip.h"
#include "render/palette.h"
#include "settings/high_score_rules.h"
#include "settings/high_score_table.h"
#include "settings/settings_file.h"
#include "settings/settings_file_access.h"

namespace molvex {

namespace {

void DrawNameScreen(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  DrawDialogFrame(program.gfx);
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.SetUserCharSize(1, 1, 2, 3);
  gfx.SetColor(4);
  gfx.OutTextXY(310, 140, "Enter Name:");
  gfx.SetUserCharSize(3, 4, 2, 3);
  gfx.SetColor(5);
  gfx.OutTextXY(310, 170, "_");
  FlipPage(program.display);
}

// Each edit lands on the hidden page with the whole line redrawn, then shows.
// The line is re-centred as it grows, so the clearing must reach every pixel
// the old line had: the descenders of our stroked font go one row lower than
// the line's box, to y 185.
void RedrawEditLine(Program& program, const std::string& typed) {
  program.gfx.Bar(144, 161, 480, 185);
  program.gfx.OutTextXY(typed.empty() ? 310 : 316, 170, typed + "_");
  FlipPage(program.display);
}

// Returns false once Enter ends the name.
bool EditName(Program& program, std::string& typed) {
  const uint8_t code = program.platform.ReadKeyCode();
  if (code == kKeyEnter) return false;
  if (code == kKeyExtended) {
    program.platform.ReadKeyCode();
  } else if (code == kKeyBackspace) {
    if (!typed.empty()) typed.pop_back();
    RedrawEditLine(program, typed);
  } else if (IsNameCharacter(code) && typed.size() < kNameLength) {
    typed.push_back(static_cast<char>(code));
    RedrawEditLine(program, typed);
  }
  return true;
}

}  // namespace

void EnterHighScoreName(Program& program, int row) {
  program.screen = Screen::Name;
  program.game.schemeIndex = -1;
  ApplyColourScheme(program.display, program.game.schemeIndex);
  DrawNameScreen(program);
  DrawNameScreen(program);
  program.gfx.SetFillStyle(SolidFill, 0);
  DiscardWaitingKeys(program.platform);

  std::string typed;
  while (EditName(program, typed)) {
  }

  HighScoreEntry& entry = program.highScores.Row(row);
  entry.score = program.game.score;
  entry.name = typed;
  entry.lines = program.game.lines;
  SaveSettingsFile(program.settingsFile, program.StoredSettings());
  DrawDialogFrame(program.gfx);
  FlipPage(program.display);
}

}  // namespace molvex
