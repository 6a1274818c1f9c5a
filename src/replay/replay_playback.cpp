/*
 * Runs a recorded game on a program and sorts the run into one outcome. PlayBackReplay restores
 * the starting records, opens the display, hooks a CheckpointChecker into the program and lets the
 * game run on the replaying platform. At each landed piece the checker hashes the state and has
 * the platform compare it with the next recorded checkpoint. Early ends arrive as exceptions,
 * which become an outcome and a message; a run that finishes is then compared with the recorded
 * final figures.
 */
#include "replay/replay_playback.h"

#include "program.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "replay/replay_start.h"
#include "replay/replaying_platform.h"
#include "replay/state_hash.h"
#include "screens/start_game.h"

namespace molvex {

namespace {

// Stops the game at the first checkpoint that differs: what follows would
// only differ more.
struct CheckpointMismatch {};

class CheckpointChecker : public GameWatch {
 public:
  CheckpointChecker(ReplayingPlatform& platform, PlaybackResult& result)
      : platform(platform), result(result) {}
  void SettingsLoaded(const Program&) override {}
  void GameBegins(const Program&) override {}
  void PieceLanded(const Program& program) override {
    // The hash is compared before anything is counted, so a failing piece adds neither to
    // checkpointsMatched nor to rowsAtOnce. With two matches behind it, a failing third piece
    // gives firstDifference 3.
    if (!platform.CheckCheckpoint(HashGameState(program))) {
      result.firstDifference = result.checkpointsMatched + 1;
      throw CheckpointMismatch{};
    }
    ++result.checkpointsMatched;
    CountRows(program.game.lines - linesBefore);
    linesBefore = program.game.lines;
  }
  void GameEnds(const Program&, GameEnding) override {}
  void ScoreEntered(const Program&, int) override {}

 private:
  // Slot rows - 1 counts the pieces that cleared that many rows: lines going from 5 to 7 adds one
  // to rowsAtOnce[1]. A piece that clears nothing is not counted, and a number beyond the table
  // grows it.
  void CountRows(int rows) {
    if (rows <= 0) return;
    const auto index = static_cast<std::size_t>(rows - 1);
    if (result.rowsAtOnce.size() <= index) result.rowsAtOnce.resize(index + 1, 0);
    ++result.rowsAtOnce[index];
  }

  ReplayingPlatform& platform;
  PlaybackResult& result;
  int linesBefore = 0;  // every game starts with none
};

// The screen as the main menu leaves it when a game begins.
void OpenDisplayAsAtStart(Program& program, const ReplayStart& start) {
  OpenDisplay(program.display);
  SetStartPalette(program.gfx);
  // Start-up filled the schemes before the menu put up the fixed one, whose
  // colours the Level and Height screen's labels are drawn in.
  FillColourSchemes(program.display.colourSchemes);
  program.game.schemeIndex = -1;
  ApplyColourScheme(program.display, program.game.schemeIndex);
  program.display.render.visiblePage = start.visiblePage;
  program.gfx.SetVisualPage(start.visiblePage);
  // The active page is the one not shown: with page 0 visible, page 1 is active.
  program.gfx.SetActivePage(1 - start.visiblePage);
  program.screen = Screen::Menu;
}

void CompareEnd(const Replay& replay, PlaybackResult& result) {
  const ReplayEnd& end = replay.end;
  if (result.score != end.score || result.lines != end.lines || result.level != end.level ||
      result.height != end.height) {
    result.outcome = PlaybackResult::Outcome::Mismatched;
    result.problem = "the game ended with another score, rows, level or height than recorded";
  }
}

}  // namespace

PlaybackResult PlayBackReplay(Program& program, ReplayingPlatform& platform, const Replay& replay) {
  PlaybackResult result;
  CheckpointChecker checker(platform, result);
  PutReplayStart(program, replay.start);
  OpenDisplayAsAtStart(program, replay.start);
  program.watch = &checker;
  bool finished = false;
  try {
    PlayGameToEnd(program);
    finished = true;
  } catch (const ReplayFinished&) {
    // The platform throws this when the game asks for more after the last event. It counts as a
    // finished run, so the final figures are still compared.
    finished = true;
  } catch (const CheckpointMismatch&) {
    result.outcome = PlaybackResult::Outcome::Mismatched;
    result.problem = "the state after piece " + std::to_string(result.firstDifference) +
                     " differs from the recorded one";
  } catch (const ReplayDiverged& diverged) {
    result.outcome = PlaybackResult::Outcome::Diverged;
    result.problem = diverged.what;
  } catch (const ReplayStopped&) {
    result.outcome = PlaybackResult::Outcome::Stopped;
  }
  // The checker is a local of this function, so the program must let go of it before the return.
  program.watch = nullptr;
  result.time = platform.Time();
  result.score = program.game.score;
  result.lines = program.game.lines;
  result.level = program.game.level;
  result.height = program.game.height;
  if (!finished) return result;
  if (!platform.AtEnd()) {
    result.outcome = PlaybackResult::Outcome::Diverged;
    result.problem = "the game ended before the replay did";
    return result;
  }
  CompareEnd(replay, result);
  return result;
}

const char* OutcomeName(PlaybackResult::Outcome outcome) {
  switch (outcome) {
    case PlaybackResult::Outcome::Matched:
      return "matched";
    case PlaybackResult::Outcome::Mismatched:
      return "mismatched";
    case PlaybackResult::Outcome::Diverged:
      return "diverged";
    case PlaybackResult::Outcome::Stopped:
      return "stopped";
  }
  return "unknown";
}

}  // namespace molvex
