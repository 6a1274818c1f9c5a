#include "play/play_game.h"

#include <array>

#include "play/game_progress.h"
#include "play/key_dispatch.h"
#include "play/level_progression.h"
#include "play/next_piece.h"
#include "play/next_preview.h"
#include "play/piece.h"
#include "play/piece_actions.h"
#include "play/piece_in_well.h"
#include "play/piece_kinds.h"
#include "program.h"
#include "render/background_tiles.h"
#include "render/backgrounds.h"
#include "render/colour_schemes.h"
#include "render/page_clear.h"
#include "render/page_flip.h"
#include "render/palette.h"
#include "render/panels.h"
#include "render/play_screen.h"
#include "render/tile_saving.h"
#include "rows/row_clearing.h"
#include "rows/scoring.h"
#include "rows/starting_rows.h"
#include "settings/high_score_table.h"

namespace molvex {

namespace {

constexpr int kWaitNothing = 0;
constexpr int kWaitKey = 1;
constexpr int kWaitTimer = 2;

void ClearBothPages(Display& display) {
  for (int page = 0; page < 2; ++page) {
    ClearPage(display.gfx);
    FlipPage(display);
  }
}

void SetUpGame(Program& program) {
  ClearBothPages(program.display);
  ApplyColourScheme(program.display,
                    GameScheme(program.settings.pieceColours, program.game.schemeIndex));
  DrawBackground(program.display, program.layout, program.settings, program.random);
  DrawPlayScreen(program.display, program.layout, program.game);
  FlipPage(program.display);
  DrawPlayScreen(program.display, program.layout, program.game);
  PrepareWell(program);
  NewPiece(program.piece, program.sequence);
  DrawPanels(program.display, program.layout, program.game, PanelPages::Both);
  program.game.dropDelay = static_cast<int16_t>(program.game.dropDelay - 7 * program.game.level);
}

// The clock gives only hundredths of the current second, so the time since
// the last step is the difference of two readings across at most one wrap.
int HundredthsSince(int now, int base) { return now >= base ? now - base : now + 100 - base; }

// Polls the clock and the keyboard until the fall timer runs out or a key
// arrives; a timer that runs out in the same pass as a key wins, and the key
// is still dispatched after the step.
int WaitForStepOrKey(GameState& game, Platform& platform) {
  game.playKey = kNoKey;
  int result = kWaitNothing;
  while (result == kWaitNothing) {
    const int elapsed = HundredthsSince(platform.ClockHundredths(), game.timerBase);
    // Nothing happens here before the timer runs out, so the polls until
    // then may sleep.
    platform.ClockActsIn(game.stepWait + 1 - elapsed);
    if (platform.KeyAvailable()) {
      game.playKey = platform.ReadKeyCode();
      if (game.playKey != kNoKey) result = kWaitKey;
    }
    if (elapsed > game.stepWait) result = kWaitTimer;
  }
  return result;
}

void EnterPiece(Program& program) {
  GameState& game = program.game;
  PieceState& piece = program.piece;
  RestartFallTimer(program.game, program.platform);
  PromoteNext(program.piece);
  NewPiece(program.piece, program.sequence);
  if (game.previewShown) {
    DrawNextPiece(program.display, program.piece, program.layout);
    FlipPage(program.display);
    DrawNextPiece(program.display, program.piece, program.layout);
    FlipPage(program.display);
  }
  game.stepWait = game.dropDelay;
  game.pieceEnd = 0;
  const bool bar = piece.pieceKind == kBarKind;
  piece.pieceColumn = piece.previousColumn = bar ? 5 : 6;
  piece.pieceRow = piece.previousRow = bar ? 0 : -1;
  DrawPiece(program.display, program.piece, program.layout, piece.pieceColour);
  FlipPage(program.display);
}

void ControlPiece(Program& program) {
  GameState& game = program.game;
  while (game.pieceEnd == 0) {
    if (WaitForStepOrKey(program.game, program.platform) == kWaitTimer) FallStep(program);
    // A key read in the pass that finished the piece is dropped.
    if (game.pieceEnd > 0) break;
    DispatchPlayKey(program, game.playKey);
  }
}

// Both pages end up showing the piece in its final place before it joins the well.
void LockInPlace(Program& program) {
  ErasePiece(program.display, program.piece, program.well, program.layout);
  DrawPiece(program.display, program.piece, program.layout, program.piece.pieceColour);
  LockPiece(program.piece, program.well, program.settings, program.platform,
            program.piece.pieceColour);
}

// The entry columns are the same in both well widths.
bool EntryBlocked(const Well& well) {
  return well.Occupied(6, kTopVisibleRow) || well.Occupied(7, kTopVisibleRow) ||
         well.Occupied(8, kTopVisibleRow);
}

void LandPiece(Program& program) {
  GameState& game = program.game;
  LockInPlace(program);
  if (EntryBlocked(program.well)) game.gameOver = true;
  AddLandingPoints(program.game);
  if (!game.gameOver) ClearFullRows(program);
  CollectPiecePoints(program.game);
  DrawPanels(program.display, program.layout, program.game, PanelPages::Both);
  AdvanceLevel(program);
}

// From the first piece to the last, the platform knows the keys that move
// the pieces; a game left by closing the window ends it too.
class PlayKeysInForce {
  // SetPlayKeys's playing: whether the keys move pieces from now on.
  static constexpr bool kPlaying = true;
  static constexpr bool kNotPlaying = false;

 public:
  explicit PlayKeysInForce(Program& program) : platform(program.platform) {
    for (int i = 0; i < KeyBindings::kCount; ++i) {
      keys[static_cast<size_t>(i)] = program.keyBindings.Slot(i);
    }
    platform.SetPlayKeys(keys, kPlaying);
  }
  PlayKeysInForce(const PlayKeysInForce&) = delete;
  PlayKeysInForce& operator=(const PlayKeysInForce&) = delete;
  ~PlayKeysInForce() { platform.SetPlayKeys(keys, kNotPlaying); }

 private:
  Platform& platform;
  std::array<uint8_t, KeyBindings::kCount> keys{};
};

}  // namespace

void PlayPieces(Program& program) {
  GameState& game = program.game;
  program.screen = Screen::Play;
  {
    const PlayKeysInForce playKeys(program);
    SetUpGame(program);
    while (!game.gameOver) {
      EnterPiece(program);
      ControlPiece(program);
      LandPiece(program);
      if (program.watch != nullptr) program.watch->PieceLanded(program);
    }
  }
  FreeBackgroundTiles(program.display, program.layout);
}

}  // namespace molvex
