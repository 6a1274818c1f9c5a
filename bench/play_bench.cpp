// Play speed and allocations: scripted games on the headless backend, and a
// count of every heap allocation made while pieces are in play.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "play/game_progress.h"
#include "program.h"
#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "screens/start_game.h"

namespace {

std::atomic<uint64_t> allocationCount{0};
// Set while a call into the backend runs: what the test backend allocates
// for its own bookkeeping (the queue of typed keys) is not the game's.
thread_local bool insideBackend = false;

}  // namespace

void* operator new(std::size_t size) {
  if (!insideBackend) allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The replaced new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace molvex {
namespace {

// Keys for one piece: turns, a walk to the column and a quick drop. Enter
// does nothing in play; after a game it ends the name entry and leaves the
// table, so that the next game starts.
std::string PieceKeys(int turns, int shift) {
  std::string keys;
  for (int i = 0; i < turns; ++i) keys += "+1 \"x\" ";
  for (int i = 0; i < (shift < 0 ? -shift : shift); ++i)
    keys += shift < 0 ? "+1 \"j\" " : "+1 \"l\" ";
  keys += "+1 Space +1 Enter";
  return keys;
}

using Cells = std::vector<std::pair<int, int>>;

Cells BoxCells(const PieceBox& box) {
  Cells cells;
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= 4; ++r) {
      if (box.At(c, r).occupied) cells.emplace_back(c, r);
    }
  }
  return cells;
}

// A quarter turn clockwise about box cell (2, 2); the S, the Z and the bar
// pick their own way round, as the game turns them.
Cells Turned(const Cells& cells, int kind) {
  auto has = [&](int c, int r) {
    return std::find(cells.begin(), cells.end(), std::make_pair(c, r)) != cells.end();
  };
  bool clockwise = true;
  if (kind == 5) clockwise = has(4, 2);
  if (kind == 3) clockwise = !has(3, 2);
  if (kind == 4) clockwise = !has(1, 2);
  if (kind == 6) return cells;
  Cells turned;
  for (auto [c, r] : cells) {
    const int dx = c - 2, dy = r - 2;
    turned.emplace_back(clockwise ? 2 - dy : 2 + dy, clockwise ? 2 + dx : 2 - dx);
  }
  return turned;
}

// How good a well looks to a simple player: full rows are good; tall
// columns, covered holes and ragged tops are bad.
double Evaluate(const Well& well, int left, int right) {
  int full = 0;
  for (int y = 1; y <= 20; ++y) {
    bool rowFull = true;
    for (int x = left; x <= right; ++x) rowFull = rowFull && well.Occupied(x, y);
    full += rowFull;
  }
  int total = 0, holes = 0, bumps = 0, previous = -1;
  for (int x = left; x <= right; ++x) {
    int height = 0;
    for (int y = 1; y <= 20; ++y) {
      if (well.Occupied(x, y)) {
        if (height == 0) height = 21 - y;
      } else if (height > 0) {
        ++holes;
      }
    }
    total += height;
    if (previous >= 0) bumps += std::abs(height - previous);
    previous = height;
  }
  return 7.6 * full - 0.51 * total - 3.6 * holes - 0.18 * bumps;
}

// A simple player: tries every turn and column, drops the piece in its mind
// and keeps the best looking landing. Good enough to clear rows, so that row
// clearing is part of the play measured.
std::string ChooseKeys(const Program& program) {
  const Well& well = program.well;
  const PieceState& piece = program.piece;
  const int left = program.layout.leftColumn, right = program.layout.rightColumn;
  Cells cells = BoxCells(piece.currentBox);
  double best = -1e9;
  std::string keys = PieceKeys(0, 0);
  for (int turns = 0; turns < 4; ++turns, cells = Turned(cells, piece.pieceKind)) {
    for (int column = left - 3; column <= right; ++column) {
      // Only places inside the well: outside the walls is free space too.
      auto fits = [&](int row) {
        for (auto [c, r] : cells) {
          const int x = column + c - 1;
          if (x < left || x > right || well.Occupied(x, row + r - 1)) return false;
        }
        return true;
      };
      if (!fits(piece.pieceRow)) continue;
      int row = piece.pieceRow;
      while (fits(row + 1)) ++row;
      Well landed = well;
      for (auto [c, r] : cells) landed.At(column + c - 1, row + r - 1).occupied = 1;
      const double score = Evaluate(landed, left, right);
      if (score > best) {
        best = score;
        keys = PieceKeys(turns, column - piece.pieceColumn);
      }
    }
  }
  return keys;
}

// Passes every call on to the headless backend, marking it as the backend's.
class MarkedPlatform : public Platform {
 public:
  explicit MarkedPlatform(Platform& inner) : inner(inner) {}

  template <typename Call>
  auto Marked(Call call) {
    struct Mark {
      bool before = insideBackend;
      Mark() { insideBackend = true; }
      ~Mark() { insideBackend = before; }
    } mark;
    return call();
  }
  bool InitGraph(std::string& errorMessage) override {
    return Marked([&] { return inner.InitGraph(errorMessage); });
  }
  void CloseGraph() override {
    Marked([&] { inner.CloseGraph(); });
  }
  bool KeyAvailable() override {
    return Marked([&] { return inner.KeyAvailable(); });
  }
  uint8_t ReadKeyCode() override {
    return Marked([&] { return inner.ReadKeyCode(); });
  }
  void StartTone(uint16_t hz) override {
    Marked([&] { inner.StartTone(hz); });
  }
  void StopTone() override {
    Marked([&] { inner.StopTone(); });
  }
  void DelayMs(uint16_t ms) override {
    Marked([&] { inner.DelayMs(ms); });
  }
  int ClockHundredths() override {
    return Marked([&] { return inner.ClockHundredths(); });
  }
  void ClockActsIn(int hundredths) override {
    Marked([&] { inner.ClockActsIn(hundredths); });
  }
  uint32_t TimeOfDayMs() override {
    return Marked([&] { return inner.TimeOfDayMs(); });
  }
  uint64_t MonotonicMicros() override {
    return Marked([&] { return inner.MonotonicMicros(); });
  }
  void WaitUntilMicros(uint64_t micros) override {
    Marked([&] { inner.WaitUntilMicros(micros); });
  }
  void BeforeFlip() override {
    Marked([&] { inner.BeforeFlip(); });
  }
  void AfterFlip() override {
    Marked([&] { inner.AfterFlip(); });
  }
  void SetTextColour(int colour) override {
    Marked([&] { inner.SetTextColour(colour); });
  }
  void WriteConsoleText(const std::string& text, bool lineEnd) override {
    Marked([&] { inner.WriteConsoleText(text, lineEnd); });
  }
  void SetBreakCheck(bool enabled) override {
    Marked([&] { inner.SetBreakCheck(enabled); });
  }
  void WriteErrorText(const std::string& text) override {
    Marked([&] { inner.WriteErrorText(text); });
  }
  void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing) override {
    Marked([&] { inner.SetPlayKeys(keys, playing); });
  }
  int CommitStorage() override {
    return Marked([&] { return inner.CommitStorage(); });
  }

 private:
  Platform& inner;
};

struct Bench {
  Bench() : platform(gfx), marked(platform), program(marked, gfx) {
    program.layout.Follow(program.settings);
    ResetGame(program.game, program.display);
    OpenDisplay(program.display);
    SetStartPalette(program.gfx);
    program.levelChoice.lastLevel = 5;
    program.levelChoice.lastHeight = 0;
    program.menu.repeatChoice = true;
    program.game.pieceEnd = 1;
    // The top-ten tables are saved after a scoring game: not into the
    // directory the benchmark runs in.
    std::string pattern = (std::filesystem::temp_directory_path() / "molvex-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      directory = pattern;
      program.settingsFile.path = directory + "/HIGH.MLV";
    }
  }
  ~Bench() {
    std::error_code ignored;
    if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
  }
  GraphicsDevice gfx;
  HeadlessPlatform platform;
  MarkedPlatform marked;
  Program program;
  std::string directory;
};

struct PlayCount {
  int pieces = 0;
  int games = 0;
  int rows = 0;
};

// Plays games until `pieces` pieces have entered the well, the player above
// choosing the keys of each piece as it enters. The probe runs at every
// virtual millisecond.
template <typename Probe>
PlayCount PlayPieces(Bench& bench, int pieces, Probe probe) {
  PlayCount count;
  int16_t lastIndex = -1;
  int lastLines = 0;
  bench.platform.SetStopHandler([&] {
    const Program& program = bench.program;
    if (program.game.pieceEnd == 0 && program.sequence.sequenceIndex != lastIndex) {
      lastIndex = program.sequence.sequenceIndex;
      ++count.pieces;
      std::string error;
      bench.platform.QueueScript(ChooseKeys(program), error);
    }
    // After a game: Enter through the game-over wait, the name entry and the table.
    if (program.screen != Screen::Play && bench.platform.NowMicros() % 50000 == 0) {
      std::string error;
      bench.platform.QueueScript("Enter", error);
    }
    if (program.game.lines > lastLines) count.rows += program.game.lines - lastLines;
    lastLines = program.game.lines;
    probe();
    // Should the game ever wait for a key that does not come: a virtual hour at most.
    if (count.pieces >= pieces || bench.platform.NowMicros() > 3600000000ull) throw RunStopped{};
    bench.platform.SetStopAtMicros(bench.platform.NowMicros() + 1000);
  });
  bench.platform.SetStopAtMicros(bench.platform.NowMicros() + 1000);
  try {
    for (;;) {
      PlayGame(bench.program);
      ++count.games;
    }
  } catch (const RunStopped&) {
  }
  bench.platform.SetStopHandler({});
  return count;
}

void Report(benchmark::State& state, const Bench& bench, const PlayCount& count, int wanted) {
  if (count.pieces < wanted) state.SkipWithError("the game stopped taking pieces");
  state.counters["pieces"] = count.pieces;
  state.counters["games"] = count.games;
  state.counters["rows_cleared"] = count.rows;
  state.counters["virtual_s"] = static_cast<double>(bench.platform.NowMicros()) / 1e6;
}

void BM_ThousandPiecesWithQuickDrops(benchmark::State& state) {
  for (auto _ : state) {
    Bench bench;
    Report(state, bench, PlayPieces(bench, 1000, [] {}), 1000);
  }
}
BENCHMARK(BM_ThousandPiecesWithQuickDrops)->Unit(benchmark::kMillisecond)->Iterations(5);

// Allocations by the game and the graphics device while a piece is under
// control, up to and with its landing (row clearing included); the set-up
// of a game (the background tiles) lies outside, and so does the backend.
void BM_AllocationsWhilePiecesFall(benchmark::State& state) {
  for (auto _ : state) {
    Bench bench;
    uint64_t during = 0;
    uint64_t last = 0;
    bool inPlay = false;
    const PlayCount count = PlayPieces(bench, 1000, [&] {
      const uint64_t now = allocationCount.load(std::memory_order_relaxed);
      if (inPlay) during += now - last;
      inPlay = bench.program.game.pieceEnd == 0 && !bench.program.game.gameOver;
      last = now;
    });
    Report(state, bench, count, 1000);
    state.counters["allocations_in_play"] = static_cast<double>(during);
  }
}
BENCHMARK(BM_AllocationsWhilePiecesFall)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace molvex
