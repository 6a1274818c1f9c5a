// Games recorded by the runner and played back: a replay goes as the game
// went, the top-ten entries keep their games, and a replay that does not
// match is reported where it first differs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "headless/runner.h"
#include "headless/runner_options.h"
#include "platform/file_store.h"
#include "platform/headless/headless_platform.h"
#include "replay/game_recorder.h"
#include "replay/replay_format.h"
#include "settings/high_score_table.h"
#include "support/files.h"
#include "support/temporary_directory.h"

namespace molvex {
namespace {

using test::ReadBytes;
using test::WriteBytes;

struct RunnerRun {
  int status = 0;
  std::string out, err;
};

RunnerRun RunRunner(RunnerOptions options) {
  std::istringstream in;
  std::ostringstream out, err;
  RunnerRun run;
  run.status = RunHeadless(options, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

RunnerRun PlayScript(const std::string& directory, const std::string& script, uint64_t untilMs) {
  WriteBytes(directory + "/keys.txt", script);
  RunnerOptions options;
  options.directory = directory;
  options.keysSource = directory + "/keys.txt";
  options.untilMs = untilMs;
  options.stateFile = directory + "/state.json";
  return RunRunner(options);
}

nlohmann::json Verify(const std::string& file, int expectedStatus) {
  RunnerOptions options;
  options.replayFile = file;
  const RunnerRun run = RunRunner(options);
  EXPECT_EQ(run.status, expectedStatus) << run.out << run.err;
  return nlohmann::json::parse(run.out);
}

// Title, Start Game, level 9 (the pieces pile up at once), game over, its
// key, and a name for the top ten.
constexpr const char* kLevelNineGame =
    "+1500 Enter +600 Enter +600 Right +100 Right +100 Right +100 Right +100 Enter +300 \"j\" +100 "
    "\"x\" +200 Space"
    " +20000 Enter +2000 \"Ada\" Enter +1000 Enter";

// A game left with Esc after its first piece.
constexpr const char* kShortGame =
    " +600 Enter +600 Enter +300 Space +600 Esc +1000 \"Bo\" Enter +1000 Enter";

struct Tone {
  double ms;
  int hz;
};

// A tone log ([[ms, hz], ...]) with its times counted from fromMs.
std::vector<Tone> ReadTones(const std::string& path, double fromMs) {
  std::vector<Tone> tones;
  for (const auto& tone : nlohmann::json::parse(ReadBytes(path))) {
    tones.push_back({tone[0].get<double>() - fromMs, tone[1].get<int>()});
  }
  return tones;
}

// Moments of kLevelNineGame (ms of the run): the Level and Height screen,
// pieces moving and falling, the pile growing, the game over.
constexpr uint64_t kLevelNineMoments[] = {2400, 3650, 3760, 5000, 9000, 14000, 20000, 23000};

TEST(ReplayRun, ARecordedGamePlaysBackAsItWasPlayed) {
  test::TemporaryDirectory dir("molvex-replay");
  RunnerOptions live;
  WriteBytes(dir.Path() + "/keys.txt", kLevelNineGame);
  live.directory = dir.Path();
  live.keysSource = dir.Path() + "/keys.txt";
  live.untilMs = 40000;
  live.stateFile = dir.Path() + "/state.json";
  live.soundFile = dir.Path() + "/live-tones.json";
  for (const uint64_t ms : kLevelNineMoments) {
    live.shots.push_back({ms, dir.Path() + "/live-" + std::to_string(ms) + ".png"});
  }
  RunRunner(live);
  const auto state = nlohmann::json::parse(ReadBytes(dir.Path() + "/state.json"));
  ASSERT_EQ(state["screen"], "menu");
  const std::string last = ReadBytes(dir.Path() + "/LAST.MLR");
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(ReadBytes(dir.Path() + "/STD01.MLR"), last);

  // The playback's virtual time starts at Start Game, the game's at the
  // runner's noon.
  Replay replay;
  std::string error;
  ASSERT_TRUE(DecodeReplay(last, replay, error)) << error;
  const uint64_t startMs = replay.start.hundredthsOfDay * 10ull - HeadlessPlatform::kNoonMs;
  RunnerOptions check;
  check.replayFile = dir.Path() + "/LAST.MLR";
  check.soundFile = dir.Path() + "/replay-tones.json";
  for (const uint64_t ms : kLevelNineMoments) {
    check.shots.push_back({ms - startMs, dir.Path() + "/replay-" + std::to_string(ms) + ".png"});
  }
  const RunnerRun run = RunRunner(check);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["matched"], true);
  EXPECT_EQ(report["outcome"], "matched");
  EXPECT_GT(report["checkpoints"].get<int>(), 5);
  EXPECT_EQ(report["checkpoints_matched"], report["checkpoints"]);
  EXPECT_EQ(report["score"], state["highScores"][0]["score"]);
  EXPECT_EQ(report["lines"], state["highScores"][0]["lines"]);
  EXPECT_EQ(report["level"], 9);
  EXPECT_TRUE(report["first_difference"].is_null());
  // The screen at each moment.
  for (const uint64_t ms : kLevelNineMoments) {
    const std::string shown = ReadBytes(dir.Path() + "/live-" + std::to_string(ms) + ".png");
    ASSERT_FALSE(shown.empty()) << ms;
    EXPECT_TRUE(ReadBytes(dir.Path() + "/replay-" + std::to_string(ms) + ".png") == shown)
        << "the playback shows another picture at " << ms - startMs << " ms";
  }
  // Every tone of the game, from its first lock to the game over, in order
  // and at its time since Start Game.
  const std::vector<Tone> played =
      ReadTones(dir.Path() + "/live-tones.json", static_cast<double>(startMs));
  const std::vector<Tone> replayed = ReadTones(dir.Path() + "/replay-tones.json", 0);
  EXPECT_GT(replayed.size(), 20u);
  ASSERT_EQ(replayed.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(replayed[i].hz, played[i].hz) << "tone " << i;
    // Within a millisecond: the refreshes fall a little apart on the two clocks.
    EXPECT_NEAR(replayed[i].ms, played[i].ms, 1.0)
        << "tone " << i << " of " << played[i].hz << " Hz";
  }
}

TEST(ReplayRun, TopTenReplaysMoveWithTheirEntries) {
  test::TemporaryDirectory dir("molvex-replay");
  // The short game first, then the better one above it.
  PlayScript(dir.Path(), std::string("+1500 Enter") + kShortGame, 20000);
  const std::string shortGame = ReadBytes(dir.Path() + "/LAST.MLR");
  ASSERT_EQ(ReadBytes(dir.Path() + "/STD01.MLR"), shortGame);
  PlayScript(dir.Path(), kLevelNineGame, 40000);
  const std::string longGame = ReadBytes(dir.Path() + "/LAST.MLR");
  ASSERT_NE(longGame, shortGame);
  EXPECT_EQ(ReadBytes(dir.Path() + "/STD01.MLR"), longGame);
  EXPECT_EQ(ReadBytes(dir.Path() + "/STD02.MLR"), shortGame);
  EXPECT_EQ(ReadBytes(dir.Path() + "/STD03.MLR"), "");
  EXPECT_EQ(ReadBytes(dir.Path() + "/EXT01.MLR"), "");
}

// A save killed while the replays moved down left ranks 1 and 2 holding
// each other's games; the next save removes both, keeps the new entry's.
TEST(ReplayRun, ReplaysUnderTheWrongRankGoAtTheNextSave) {
  test::TemporaryDirectory dir("molvex-replay");
  const std::string path = dir.Path() + "/";
  PlayScript(dir.Path(), std::string("+1500 Enter") + kShortGame, 20000);
  PlayScript(dir.Path(), kLevelNineGame, 40000);
  const std::string first = ReadBytes(path + "STD01.MLR");
  const std::string second = ReadBytes(path + "STD02.MLR");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  WriteBytes(path + "STD01.MLR", second);
  WriteBytes(path + "STD02.MLR", first);
  WriteBytes(path + "OTHER.MLR", first);
  // The short game again, somewhere below the first.
  PlayScript(dir.Path(), std::string("+1500 Enter") + kShortGame, 20000);
  const std::string newGame = ReadBytes(path + "LAST.MLR");
  const auto table = nlohmann::json::parse(ReadBytes(path + "state.json"))["highScores"];
  int kept = 0;
  bool newGameKept = false;
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    const std::string bytes = ReadBytes(path + TopTenReplayName(row));
    if (bytes.empty()) continue;
    ++kept;
    newGameKept |= bytes == newGame;
    Replay replay;
    std::string error;
    ASSERT_TRUE(DecodeReplay(bytes, replay, error)) << row << ": " << error;
    const auto& entry = table[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(replay.end.score, entry["score"].get<int>()) << "rank " << row;
    EXPECT_EQ(replay.end.lines, entry["lines"].get<int>()) << "rank " << row;
  }
  EXPECT_TRUE(newGameKept);
  EXPECT_EQ(ReadBytes(path + "STD01.MLR"), "") << "rank 1 still holds the short game";
  EXPECT_GE(kept, 1);
  // Not a rank's file: left alone.
  EXPECT_EQ(ReadBytes(path + "OTHER.MLR"), first);
}

std::set<std::string> Entries(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Sets the file's modification time to now plus seconds (on every system).
void ShiftFileTime(const std::string& path, int seconds) {
  namespace fs = std::filesystem;
  fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

// A replay save killed half-way leaves its temporary file beside HIGH.MLV;
// the next start removes it as it removes the settings file's own, and
// nothing else: not another file's, not one a running save may still own.
TEST(ReplayRun, TemporariesOfKilledReplaySavesAreRemovedAtStartUnderTheLock) {
  test::TemporaryDirectory dir("molvex-replay");
  const std::set<std::string> stale{".LAST.MLR.tmp4242-0", ".STD01.MLR.tmp7-1", ".EXT10.MLR.tmp7-0",
                                    ".HIGH.MLV.tmp9-0"};
  const std::set<std::string> others{".LAST.MLR.tmpx-1", ".STD11.MLR.tmp7-0", ".OTHER.MLR.tmp7-0",
                                     "LAST.MLR.tmp7-0"};
  const std::string running = ".STD02.MLR.tmp8-0";
  for (const auto& names : {stale, others}) {
    for (const std::string& name : names) {
      WriteBytes(dir.Path() + "/" + name, "half a save");
      ShiftFileTime(dir.Path() + "/" + name, -3600);
    }
  }
  WriteBytes(dir.Path() + "/" + running, "a save begun after the lock");
  ShiftFileTime(dir.Path() + "/" + running, 3600);
  const std::set<std::string> planted = Entries(dir.Path());

  // While another game holds the lock, nothing is touched.
  const auto holder = MakeSystemFileStore();
  ASSERT_EQ(holder->Open(dir.Path() + "/HIGH.MLV"), StoreError::None);
  ASSERT_EQ(holder->Lock(), StoreError::None);
  EXPECT_NE(PlayScript(dir.Path(), "", 3000).status, 0);
  const std::set<std::string> afterRefusal = Entries(dir.Path());
  EXPECT_TRUE(
      std::includes(afterRefusal.begin(), afterRefusal.end(), planted.begin(), planted.end()));
  holder->Close();

  ASSERT_EQ(PlayScript(dir.Path(), "", 3000).status, 0);
  std::set<std::string> expected = others;
  expected.insert({running, "HIGH.MLV", "keys.txt", "state.json"});
  EXPECT_EQ(Entries(dir.Path()), expected);
}

TEST(ReplayRun, AReplayThatDiffersIsReportedWhereItFirstDoes) {
  test::TemporaryDirectory dir("molvex-replay");
  PlayScript(dir.Path(), kLevelNineGame, 40000);
  Replay replay;
  std::string error;
  ASSERT_TRUE(DecodeReplay(ReadBytes(dir.Path() + "/LAST.MLR"), replay, error)) << error;

  // The third checkpoint says another well.
  Replay changed = replay;
  int seen = 0;
  for (ReplayEvent& event : changed.events) {
    if (event.kind == ReplayEventKind::Checkpoint && ++seen == 3) event.value ^= 1;
  }
  WriteBytes(dir.Path() + "/changed.mlr", EncodeReplay(changed));
  nlohmann::json report = Verify(dir.Path() + "/changed.mlr", 1);
  EXPECT_EQ(report["matched"], false);
  EXPECT_EQ(report["outcome"], "mismatched");
  EXPECT_EQ(report["checkpoints_matched"], 2);
  EXPECT_EQ(report["first_difference"]["checkpoint"], 3);

  // Another final score than the game reaches.
  changed = replay;
  changed.end.score += 5;
  WriteBytes(dir.Path() + "/score.mlr", EncodeReplay(changed));
  report = Verify(dir.Path() + "/score.mlr", 1);
  EXPECT_EQ(report["outcome"], "mismatched");
  EXPECT_EQ(report["checkpoints_matched"], report["checkpoints"]);

  // The game's first key is left out: it waits for a key where the replay
  // reads the clock.
  changed = replay;
  for (auto it = changed.events.begin(); it != changed.events.end(); ++it) {
    if (it->kind == ReplayEventKind::ReadKey || it->kind == ReplayEventKind::PolledKey) {
      changed.events.erase(it);
      break;
    }
  }
  WriteBytes(dir.Path() + "/keyless.mlr", EncodeReplay(changed));
  report = Verify(dir.Path() + "/keyless.mlr", 1);
  EXPECT_EQ(report["outcome"], "diverged");
  EXPECT_NE(report["first_difference"]["problem"].get<std::string>().find("the game"),
            std::string::npos);
}

TEST(ReplayRun, AFileThatIsNoReplayIsRefusedAndNothingIsWritten) {
  test::TemporaryDirectory dir("molvex-replay");
  std::string bytes = std::string("MLVXRPL\x1a\x07\x00", 10) + std::string(80, '\0');
  WriteBytes(dir.Path() + "/future.mlr", bytes);
  RunnerOptions options;
  options.replayFile = dir.Path() + "/future.mlr";
  options.directory = dir.Path();
  const RunnerRun run = RunRunner(options);
  EXPECT_EQ(run.status, kRunnerReplayRefused);
  EXPECT_NE(run.err.find("format version 7"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(dir.Path() + "/HIGH.MLV"), "");
  EXPECT_EQ(ReadBytes(dir.Path() + "/LAST.MLR"), "");

  options.replayFile = dir.Path();
  EXPECT_EQ(RunRunner(options).status, kRunnerReplayRefused);
}

}  // namespace
}  // namespace molvex
