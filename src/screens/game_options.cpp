#include "screens/game_options.h"

#include "numbered.h"
#include "platform/keys.h"
#include "program.h"
#include "render/dialog_frame.h"
#include "render/page_flip.h"
#include "screens/option_highlight.h"
#include "screens/option_rows.h"
#include "settings/settings_file_access.h"

namespace molvex {

namespace {

void DrawOptionsScreen(Program& program, const OptionTexts& texts) {
  GraphicsDevice& gfx = program.gfx;
  gfx.SetColor(12);
  gfx.SetUserCharSize(6, 7, 4, 5);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.OutTextXY(312, 65, "Game Options");

  gfx.SetUserCharSize(3, 5, 3, 5);
  gfx.SetColor(15);
  gfx.SetTextJustify(LeftText, TopText);
  for (int row = 1; row <= kOptionRowCount; ++row) {
    gfx.OutTextXY(kOptionLabelX, OptionRowY(row), std::string(Numbered(kOptionRows, row).label));
  }
  gfx.SetColor(11);
  gfx.SetTextJustify(RightText, TopText);
  for (int row = 1; row <= kOptionRowCount; ++row) {
    gfx.OutTextXY(kOptionValueRightX, OptionRowY(row), Numbered(texts, row));
  }

  gfx.SetUserCharSize(2, 5, 2, 5);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.SetColor(6);
  gfx.OutTextXY(313, 280, "Use arrow keys to make selections");
  gfx.OutTextXY(313, 293, "Press return when done");
  gfx.SetUserCharSize(3, 5, 3, 5);
}

// The bar on row 1, drawn once on the page about to be shown: an XOR fill so
// the text under it changes colour, and an XOR outline. The outline is four
// lines that meet at the corners, so each corner is XORed twice and stays
// clear: the slide moves the edges of a bar without corners, and a corner
// pixel left here would stay behind as a stray dot when the bar moves down.
void DrawFirstHighlight(Program& program) {
  GraphicsDevice& gfx = program.gfx;
  gfx.SetColor(13);
  gfx.SetWriteMode(XORPut);
  for (int y = 99; y <= 122; ++y) gfx.Line(148, y, 474, y);
  gfx.SetColor(12);
  gfx.Line(147, 98, 475, 98);
  gfx.Line(475, 98, 475, 123);
  gfx.Line(475, 123, 147, 123);
  gfx.Line(147, 123, 147, 98);
  gfx.SetWriteMode(CopyPut);
}

enum class OptionsKey { kNone, kUp, kDown, kRight, kLeft, kDone };

// Arrow keys and the keypad digits (Num Lock on) both steer.
OptionsKey ReadOptionsKey(Platform& platform) {
  uint8_t code = platform.ReadKeyCode();
  if (code == kKeyExtended) {
    switch (platform.ReadKeyCode()) {
      case kScanUp:
        return OptionsKey::kUp;
      case kScanDown:
        return OptionsKey::kDown;
      case kScanRight:
        return OptionsKey::kRight;
      case kScanLeft:
        return OptionsKey::kLeft;
      default:
        return OptionsKey::kNone;
    }
  }
  switch (code) {
    case kKeyEnter:
      return OptionsKey::kDone;
    case '8':
      return OptionsKey::kUp;
    case '2':
      return OptionsKey::kDown;
    case '6':
      return OptionsKey::kRight;
    case '4':
      return OptionsKey::kLeft;
    default:
      return OptionsKey::kNone;
  }
}

}  // namespace

void RunGameOptions(Program& program) {
  program.screen = Screen::Options;
  GraphicsDevice& gfx = program.gfx;
  DrawDialogFrame(program.gfx);
  OptionTexts texts = FormatOptionValues(program.settings);

  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  DrawOptionsScreen(program, texts);
  DrawFirstHighlight(program);
  FlipPage(program.display);
  DrawOptionsScreen(program, texts);

  int row = 1;
  gfx.SetColor(13);
  for (;;) {
    OptionsKey key = ReadOptionsKey(program.platform);
    if (key == OptionsKey::kDone) break;
    if (key == OptionsKey::kUp && row != 1) SlideHighlight(program, row, -1);
    if (key == OptionsKey::kDown && row != kOptionRowCount) SlideHighlight(program, row, +1);
    if (key == OptionsKey::kRight) ChangeOption(program, row, +1);
    if (key == OptionsKey::kLeft) ChangeOption(program, row, -1);
  }

  program.layout.Follow(program.settings);
  gfx.SetWriteMode(CopyPut);
  SaveSettingsFile(program.settingsFile, program.StoredSettings());
}

}  // namespace molvex
