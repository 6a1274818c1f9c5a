#pragma once

// Whole games on the headless backend with random keys, for the soak test
// and its benchmark. After every piece the well and the counters are checked
// against what the rules allow; anything wrong is collected as a message.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "program.h"
#include "render/block_images.h"
#include "render/open_display.h"
#include "screens/start_game.h"
#include "settings/settings.h"
#include "support/temporary_directory.h"
#include "test_wells.h"

namespace molvex::testing {

class SoakGames {
 public:
  // quickDropsOnly: the only key typed during play is Quick Drop.
  SoakGames(uint32_t seed, bool quickDropsOnly) : rng(seed), quickDropsOnly(quickDropsOnly) {
    program.settingsFile.path = directory.Path() + "/HIGH.MLV";
    // The tables the games save need no disk flush (see TestProgram).
    program.settingsFile.store = MakeCommittedFileStore(program.platform, FlushPolicy::NoFlush);
    OpenDisplay(program.display);
    platform.SetRefreshHandler([this](uint64_t) { AtRefresh(); });
  }
  SoakGames(const SoakGames&) = delete;
  SoakGames& operator=(const SoakGames&) = delete;

  void PlayOne() {
    ChooseSettings();
    checked = false;
    blocksInHiddenRows = false;
    // Only the entry of the game's first piece sets it to 0 again.
    program.game.pieceEnd = 1;
    TypeEnterAhead();
    PlayGame(program);
    ++games;
    gamesWithHiddenBlocks += blocksInHiddenRows ? 1 : 0;
    CheckGameEnd();
  }

  std::vector<std::string> violations;
  int games = 0;
  int pieces = 0;
  int piecesSeenTogether = 0;  // pieces that passed between two checks
  long totalLines = 0;
  std::array<int, 5> landingsByRows{};
  int cappedGames = 0;
  int gamesWithHiddenBlocks = 0;

 private:
  void ChooseSettings() {
    Settings& settings = program.settings;
    settings.gameType = static_cast<int8_t>(Below(2));
    settings.pieceType = static_cast<int8_t>(Below(2));
    settings.pieceColours = static_cast<int8_t>(Below(6));
    settings.backgroundType = static_cast<int8_t>(Below(2));
    settings.backgroundPattern = static_cast<int8_t>(Below(4));
    settings.lockDelay = static_cast<int8_t>(Below(4) * 20);
    settings.soundOn = static_cast<int8_t>(Below(2));
    program.layout.Follow(settings);
    startLevel = Below(10);
    program.levelChoice.lastLevel = static_cast<uint8_t>(startLevel);
    program.levelChoice.lastHeight = static_cast<uint8_t>(Below(7));
    // Skips the Level and Height screen: last level and height, new pieces.
    program.menu.repeatChoice = true;
    nearLimit = Below(8) == 0;
  }

  int Below(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

  // Enter is typed now and then throughout, so that every wait for a key
  // outside play has one coming; in play it does nothing.
  void TypeEnterAhead() {
    const uint64_t horizon = platform.NowMicros() + 500000;
    while (typedUntil < horizon) {
      typedUntil += 50000 + static_cast<uint64_t>(Below(100000));
      platform.QueueKey({typedUntil, {kKeyEnter}});
    }
  }

  // For each new piece a plan: now and then a random one, else the turn
  // and sideways move that fill the most rows and leave the fewest holes;
  // then a drop, and now and then a stray key (slow drop, preview, keypad,
  // arrows, Esc).
  void TypePlanForPiece() {
    uint64_t at = platform.NowMicros();
    auto type = [&](std::vector<uint8_t> bytes) { platform.QueueKey({at += 1000, bytes}); };
    if (quickDropsOnly) {
      type({' '});
      return;
    }
    static constexpr uint8_t kStrayKeys[] = {',', 'n', '1', '2', '5', '8', 'K', 'X', '~', 'q'};
    static constexpr uint8_t kScanCodes[] = {kScanLeft, kScanRight, kScanUp, kScanDown};
    auto [turns, shift] = BestPlacement();
    if (Below(5) == 0) {
      turns = Below(4);
      shift = Below(11) - 5;
    }
    for (int i = 0; i < turns; ++i) type({Below(2) ? uint8_t{'x'} : uint8_t{'8'}});
    for (int i = 0; i < std::abs(shift); ++i) {
      const bool left = shift < 0;
      type({left ? (Below(2) ? uint8_t{'j'} : uint8_t{'4'})
                 : (Below(2) ? uint8_t{'l'} : uint8_t{'6'})});
    }
    const int stray = Below(40);
    if (stray < 6) type({kStrayKeys[Below(sizeof kStrayKeys)]});
    if (stray == 6) type({kKeyExtended, kScanCodes[Below(4)]});
    if (stray == 7 && Below(10) == 0) type({kKeyEsc});
    type({Below(2) ? uint8_t{' '} : uint8_t{'0'}});
  }

  // A clockwise quarter turn as the bot imagines it: the 3x3 part about box
  // cell (2, 2), the bar's outer cells swapped. Close enough to aim with.
  static PieceBox Turned(const PieceBox& old) {
    PieceBox turned;
    for (int c = 1; c <= 3; ++c) {
      for (int r = 1; r <= 3; ++r) turned.At(c, r) = old.At(r, 4 - c);
    }
    turned.At(4, 2) = old.At(2, 4);
    turned.At(2, 4) = old.At(4, 2);
    return turned;
  }

  bool Fits(const PieceBox& box, int column, int row) const {
    for (int c = 1; c <= 4; ++c) {
      for (int r = 1; r <= 4; ++r) {
        if (box.At(c, r).occupied && program.well.Occupied(column + c - 1, row + r - 1)) {
          return false;
        }
      }
    }
    return true;
  }

  // Rows filled and holes left by the box landing in that column.
  int PlacementValue(const PieceBox& box, int column, int row) const {
    const GameLayout& layout = program.layout;
    int filled = 0;
    for (int r = row; r < row + 4 && r <= 20; ++r) {
      bool full = true;
      for (int c = layout.leftColumn; c <= layout.rightColumn && full; ++c) {
        const int bc = c - column + 1;
        const bool inBox = bc >= 1 && bc <= 4 && box.At(bc, r - row + 1).occupied;
        full = inBox || program.well.Occupied(c, r);
      }
      filled += full ? 1 : 0;
    }
    int holes = 0;
    for (int c = 1; c <= 4; ++c) {
      int lowest = 0;
      for (int r = 1; r <= 4; ++r) lowest = box.At(c, r).occupied ? r : lowest;
      if (lowest == 0) continue;
      for (int r = row + lowest; r <= 20 && !program.well.Occupied(column + c - 1, r); ++r) {
        ++holes;
      }
    }
    return 100 * filled + row - 30 * holes;
  }

  std::pair<int, int> BestPlacement() const {
    const PieceState& piece = program.piece;
    const int maxTurns =
        piece.pieceKind == 6 ? 0 : (piece.pieceKind >= 3 && piece.pieceKind <= 5 ? 1 : 3);
    std::pair<int, int> best{0, 0};
    int bestValue = -1000000;
    PieceBox box = piece.currentBox;
    for (int turns = 0; turns <= maxTurns; ++turns, box = Turned(box)) {
      if (!Fits(box, piece.pieceColumn, piece.pieceRow)) break;
      for (int shift = -6; shift <= 6; ++shift) {
        const int column = piece.pieceColumn + shift;
        int row = piece.pieceRow;
        if (!Fits(box, column, row)) continue;
        while (Fits(box, column, row + 1)) ++row;
        const int value = PlacementValue(box, column, row);
        if (value > bestValue) {
          bestValue = value;
          best = {turns, shift};
        }
      }
    }
    return best;
  }

  void AtRefresh() {
    TypeEnterAhead();
    const GameState& game = program.game;
    if (program.screen != Screen::Play || game.gameOver || game.pieceEnd != 0) return;
    const int index = program.sequence.sequenceIndex;
    if (checked && index == lastIndex) return;
    if (!checked && nearLimit) program.game.score = 299000;
    CheckPiece(index);
    TypePlanForPiece();
  }

  void Fail(const std::string& what) {
    if (violations.size() < 20) {
      std::ostringstream text;
      text << "game " << games << ", piece " << pieces << ": " << what;
      violations.push_back(text.str());
    }
  }

  // A piece has just come into play: the well and the counters must hold
  // exactly what the landings before it can have left.
  void CheckPiece(int index) {
    const GameState& game = program.game;
    const int passed = checked ? (index - lastIndex + 2500) % 2500 : 1;
    if (checked) {
      pieces += passed;
      if (passed == 1) CheckLanding(game);
      if (passed > 1) piecesSeenTogether += passed;
    }
    CheckWell();
    if (game.score < 0 || game.score > kScoreLimit || game.score % 5 != 0)
      Fail("score out of range");
    if (game.piecePoints != 5 || game.dropCountdown != 20) Fail("per-piece values not restarted");
    if (game.lineTens != game.lines / 10) Fail("lineTens behind lines");
    const int level = std::max(startLevel, std::min(9, game.lines / 10));
    if (game.level != level)
      Fail("level " + std::to_string(game.level) + " for lines " + std::to_string(game.lines));
    if (game.dropDelay != 60 - 7 * game.level) Fail("dropDelay does not follow the level");
    checked = true;
    lastIndex = index;
    lastScore = game.score;
    lastLines = game.lines;
    lastLevel = game.level;
  }

  // One landing: up to four rows, and points that are a piece's value
  // (5, a drop bonus, 5 per level, a preview bonus) times the row factor.
  void CheckLanding(const GameState& game) {
    static constexpr int kFactor[] = {1, 2, 5, 10, 20};
    const int rows = game.lines - lastLines;
    if (rows < 0 || rows > 4) {
      Fail("rows per landing: " + std::to_string(rows));
      return;
    }
    totalLines += rows;
    ++landingsByRows[static_cast<std::size_t>(rows)];
    const int gained = game.score - lastScore;
    if (game.score == kScoreLimit) {
      ++cappedGames;
      if (gained < 0) Fail("score went down at the limit");
      return;
    }
    const int value = gained / kFactor[rows];
    const int extra = value - 5 - 5 * lastLevel;
    if (gained % kFactor[rows] != 0 || extra < 0 || extra > 15 || extra % 5 != 0) {
      Fail("landing worth " + std::to_string(gained) + " with " + std::to_string(rows) +
           " rows at level " + std::to_string(lastLevel));
    }
  }

  void CheckWell() {
    const GameLayout& layout = program.layout;
    const Well& well = program.well;
    const Well fresh = EmptyWell(layout);
    for (int column = layout.leftColumn; column <= layout.rightColumn; ++column) {
      if (well.Occupied(column, -1) || well.Occupied(column, 0)) blocksInHiddenRows = true;
    }
    for (int column = Well::kFirstColumn; column <= Well::kLastColumn; ++column) {
      for (int row = Well::kFirstRow; row <= Well::kLastRow; ++row) {
        const bool play = column >= layout.leftColumn && column <= layout.rightColumn && row <= 20;
        if (!play) {
          if (well.Occupied(column, row) != fresh.Occupied(column, row)) {
            Fail("fixed cell changed at " + std::to_string(column) + "," + std::to_string(row));
          }
          continue;
        }
        if (!well.Occupied(column, row)) continue;
        const Cell& cell = well.At(column, row);
        const auto sides = JoinedSides(cell.connectionKind, cell.orientation);
        if (cell.colour < 1 || cell.colour > 7 || !sides) {
          Fail("bad block at " + std::to_string(column) + "," + std::to_string(row));
          continue;
        }
        if (row >= 1) CheckLinks(column, row, *sides);
      }
    }
  }

  // A join must be answered by the neighbour it points to. Once blocks lie
  // in the hidden rows, a clear copies them into view while they also stay
  // where they were; the copies' joins up and down then point at whatever
  // came to lie there, so from then on only the joins across are checked.
  void CheckLinks(int column, int row, uint8_t sides) {
    const Well& well = program.well;
    auto answered = [&](int c, int r, uint8_t side) {
      if (!well.Occupied(c, r)) return false;
      const Cell& other = well.At(c, r);
      const auto theirs = JoinedSides(other.connectionKind, other.orientation);
      return theirs && (*theirs & side) != 0;
    };
    if ((sides & kRight) && !answered(column + 1, row, kLeft)) Fail("open join to the right");
    if ((sides & kLeft) && !answered(column - 1, row, kRight)) Fail("open join to the left");
    if (blocksInHiddenRows) return;
    if ((sides & kDown) && !answered(column, row + 1, kUp)) Fail("open join downwards");
    if ((sides & kUp) && !answered(column, row - 1, kDown)) Fail("open join upwards");
  }

  void CheckGameEnd() {
    const GameState& game = program.game;
    if (!game.gameOver) Fail("game returned without ending");
    if (game.score < 0 || game.score > kScoreLimit) Fail("final score out of range");
    if (game.lines < 0) Fail("negative lines");
  }

  std::mt19937 rng;
  bool quickDropsOnly;
  test::TemporaryDirectory directory{"molvex-soak"};
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
  uint64_t typedUntil = 0;
  bool checked = false;
  bool blocksInHiddenRows = false;
  bool nearLimit = false;
  int startLevel = 0;
  int lastIndex = 0;
  int32_t lastScore = 0;
  int lastLines = 0;
  int lastLevel = 0;
};

}  // namespace molvex::testing
