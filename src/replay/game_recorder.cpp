/*
 * Turns a watched game into a replay file and keeps the high score tables' replays in step with
 * their rows. GameBegins starts the platform's recording and captures the start state, PieceLanded
 * adds a state hash as a checkpoint, and GameEnds collects the events, encodes them into
 * lastReplay and writes the file of the last game. ScoreEntered has to follow GameEnds, since it
 * stores those same bytes under the new entry's row.
 */
#include "replay/game_recorder.h"

#include "program.h"
#include "replay/replay_start.h"
#include "replay/state_hash.h"
#include "settings/high_score_rules.h"

namespace molvex {

namespace {

ReplayEnding EndingOf(GameEnding ending) {
  switch (ending) {
    case GameEnding::Esc:
      return ReplayEnding::Esc;
    case GameEnding::Closed:
      return ReplayEnding::Closed;
    default:
      return ReplayEnding::GameOver;
  }
}

// Checks only the magic at the very start, so replays of other format versions count as ours too.
bool HoldsReplay(const FileReadResult& file) {
  return file.status == FileReadResult::Ok && file.bytes.rfind(kReplayMagic, 0) == 0;
}

// Only our own files are replaced or removed: a replay, or nothing.
bool MayReplace(const FileStore& place) {
  const FileReadResult file = place.Read(kMaxReplayFileBytes);
  return file.status == FileReadResult::Missing || HoldsReplay(file);
}

// A save killed while the replays moved down leaves some ranks holding
// another entry's game: a replay whose recorded end is not its row's score
// and rows goes. One that cannot be read (another format version) stays.
void RemoveStrayReplays(const Program& program) {
  const FileStore& settings = *program.settingsFile.store;
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    const auto place = settings.OpenBeside(TopTenReplayName(row));
    if (!place) continue;
    const FileReadResult file = place->Read(kMaxReplayFileBytes);
    Replay replay;
    std::string error;
    if (!HoldsReplay(file) || !DecodeReplay(file.bytes, replay, error)) continue;
    const HighScoreEntry& entry = program.highScores.Row(row);
    if (replay.end.score != entry.score || replay.end.lines != entry.lines) place->Remove();
  }
}

}  // namespace

std::string TopTenReplayName(int tableRow) {
  const bool extended = tableRow > kTableRanks;
  // Row 3 gives STD03.MLR and row 13 gives EXT03.MLR; rank 10 needs no leading zero.
  const int rank = extended ? tableRow - kTableRanks : tableRow;
  const std::string number = std::to_string(rank);
  return std::string(extended ? "EXT" : "STD") + (rank < 10 ? "0" : "") + number + ".MLR";
}

void GameRecorder::SettingsLoaded(const Program& program) {
  FileStore& settings = *program.settingsFile.store;
  settings.RemoveStaleTemporariesOf(kLastReplayName);
  for (int row = 1; row <= 2 * kTableRanks; ++row) {
    settings.RemoveStaleTemporariesOf(TopTenReplayName(row));
  }
}

void GameRecorder::GameBegins(const Program& program) {
  const uint32_t startTime = platform.StartRecording();
  replay = Replay{};
  replay.programVersion = programVersion;
  recordable = TakeReplayStart(program, startTime, replay.start);
}

void GameRecorder::PieceLanded(const Program& program) {
  platform.AddCheckpoint(HashGameState(program));
}

void GameRecorder::GameEnds(const Program& program, GameEnding ending) {
  // Recording stops before the cancelled case returns; that case leaves lastReplay and its file
  // untouched.
  const bool kept = platform.StopRecording(replay.events);
  if (ending == GameEnding::Cancelled) return;
  // Cleared before the early return below, so that a game without a replay cannot pass the
  // previous game's bytes to ScoreEntered.
  lastReplay.clear();
  if (!kept || !recordable) return;
  ReplayEnd& end = replay.end;
  end.ending = EndingOf(ending);
  end.score = program.game.score;
  end.lines = program.game.lines;
  end.level = static_cast<uint8_t>(program.game.level);
  end.height = static_cast<uint8_t>(program.game.height);
  end.checkpoints = 0;
  for (const ReplayEvent& event : replay.events) {
    if (event.kind == ReplayEventKind::Checkpoint) ++end.checkpoints;
  }
  // DecodeReplay compares this length and the checkpoint count with the events and refuses a
  // replay where they differ.
  end.hundredths = replay.events.empty() ? 0 : replay.events.back().time;
  lastReplay = EncodeReplay(replay);
  WriteBeside(program, kLastReplayName, lastReplay);
}

// The rows below the new entry move down one rank, and their replays with
// them; the replay of the rank that drops out goes.
void GameRecorder::ScoreEntered(const Program& program, int tableRow) {
  const int first = FirstTableRow(tableRow > kTableRanks);
  const int last = first + kTableRanks - 1;
  const FileStore& settings = *program.settingsFile.store;
  // Works from the bottom rank up, so each replay is copied before its own place is overwritten:
  // an entry at row 3 moves 9 to 10, then 8 to 9, down to 3 to 4. A place that holds a foreign
  // file is skipped and keeps it.
  for (int row = last; row > tableRow; --row) {
    const auto from = settings.OpenBeside(TopTenReplayName(row - 1));
    const auto to = settings.OpenBeside(TopTenReplayName(row));
    if (!from || !to) return;
    if (!MayReplace(*to)) continue;
    const FileReadResult moved = from->Read(kMaxReplayFileBytes);
    if (HoldsReplay(moved)) {
      to->Write(moved.bytes);
    } else {
      to->Remove();
    }
  }
  const auto to = settings.OpenBeside(TopTenReplayName(tableRow));
  if (!to || !MayReplace(*to)) return;
  // Without a recording, the old replay at this row must go, because it belongs to the entry that
  // moved down.
  if (lastReplay.empty()) {
    to->Remove();
  } else {
    to->Write(lastReplay);
  }
  RemoveStrayReplays(program);
}

StoreError GameRecorder::WriteBeside(const Program& program, const std::string& name,
                                     const std::string& bytes) {
  const auto place = program.settingsFile.store->OpenBeside(name);
  if (!place) return StoreError::Failed;
  if (!MayReplace(*place)) return StoreError::ReplacedBySpecial;
  return place->Write(bytes);
}

}  // namespace molvex
