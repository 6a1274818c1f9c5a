#include "play/level_progression.h"

#include "play/play_sounds.h"
#include "program.h"
#include "render/colour_schemes.h"
#include "render/palette.h"
#include "render/panels.h"
#include "render/play_screen.h"

namespace molvex {

namespace {

constexpr int kTopLevel = 9;
constexpr int kLevelSchemes = 5;

// The scheme follows the rows cleared, not the level: it steps every twenty
// rows and, once it has wrapped at a hundred, at every further ten.
void StepColourScheme(GameState& game, const Settings& settings, Display& display) {
  if (game.lines <= 20 * (game.schemeIndex + 1) - 1) return;
  game.schemeIndex = static_cast<int8_t>((game.schemeIndex + 1) % kLevelSchemes);
  if (settings.pieceColours == 0) ApplyColourScheme(display, game.schemeIndex);
}

}  // namespace

void AdvanceLevel(Program& program) {
  GameState& game = program.game;
  if (game.lines <= 10 * game.lineTens + 9) return;
  StepColourScheme(program.game, program.settings, program.display);
  ++game.lineTens;
  if (game.lines > 10 * game.level + 9 && game.level < kTopLevel) {
    if (program.settings.SoundOn()) PlayLevelUpTune(program.platform);
    ++game.level;
    game.dropDelay = static_cast<int16_t>(game.dropDelay - 7);
    DrawPanels(program.display, program.layout, program.game, PanelPages::Both);
  }
}

}  // namespace molvex
