#include "screens/top_ten.h"

#include <string>

#include "platform/keys.h"
#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_flip.h"
#include "settings/high_score_rules.h"
#include "settings/high_score_table.h"

namespace molvex {

namespace {

constexpr int kHighlightColour = 10;

int RankColour(int rank) {
  if (rank == 1) return 7;
  return rank <= 5 ? 12 : 4;
}

constexpr int RankY(int rank) { return 80 + 20 * rank; }

// The widest size below 300 pixels, in steps of 4/100 down from twice the
// normal width; the size stays set.
void DrawFittedTitle(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.SetColor(2);
  const std::string title = program.layout.extendedGame ? "Extended Top Ten" : "Standard Top Ten";
  int n = 200;
  do {
    gfx.SetUserCharSize(n, 100, 3, 4);
    n -= 4;
  } while (gfx.TextWidth(title) >= 300 && n > 0);
  gfx.OutTextXY(315, 65, title);
}

// Names sit on a fixed 11-pixel pitch, one character per cell, whatever the
// glyph widths, so the columns of every row line up.
void DrawRankRow(Program& program, int rank, const HighScoreEntry& entry) {
  GraphicsDevice& gfx = program.gfx;
  const int y = RankY(rank);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.SetUserCharSize(15, 32, 1, 2);
  for (int k = 0; k < kNameLength && k < static_cast<int>(entry.name.size()); ++k) {
    const char c = entry.name[static_cast<std::size_t>(k)];
    const bool drawable = IsNameCharacter(static_cast<uint8_t>(c));
    gfx.OutTextXY(173 + 11 * k, y, std::string(1, drawable ? c : kNamePlaceholder));
  }
  gfx.SetTextJustify(RightText, CenterText);
  gfx.SetUserCharSize(16, 32, 1, 2);
  gfx.OutTextXY(443, y, std::to_string(entry.score));
  gfx.OutTextXY(163, y, std::to_string(rank));
  gfx.OutTextXY(477, y, std::to_string(entry.lines));
}

}  // namespace

void ShowTopTen(Program& program, int highlightRow) {
  program.screen = Screen::TopTen;
  DrawDialogFrame(program.gfx);
  FlipPage(program.display);
  DrawDialogFrame(program.gfx);

  DrawFittedTitle(program);
  program.gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  const int first = FirstTableRow(program.layout.extendedGame);
  for (int rank = 1; rank <= kTableRanks; ++rank) {
    const int row = first + rank - 1;
    HighScoreEntry& entry = program.highScores.Row(row);
    program.gfx.SetColor(row == highlightRow ? kHighlightColour : RankColour(rank));
    if (entry.name.empty()) entry.name = std::string(kEmptyNameMark);
    DrawRankRow(program, rank, entry);
  }
  FlipPage(program.display);

  Platform& platform = program.platform;
  DiscardWaitingKeys(platform);
  // An extended key is one key press: take its second byte too, so it cannot
  // reach the next screen as a key of its own.
  if (platform.ReadKeyCode() == kKeyExtended && platform.KeyAvailable()) platform.ReadKeyCode();

  DrawDialogFrame(program.gfx);
  FlipPage(program.display);
}

}  // namespace molvex
