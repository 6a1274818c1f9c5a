/*
 * Runs the program on the headless platform in one of three ways: from a key script up to a time
 * limit, under a ServeSession, or by playing back a replay and reporting the outcome as JSON.
 * RunHeadless reads the script first, then either hands over to VerifyReplay or builds the
 * platform, recorder and program and runs them to their end. A TimedShots object, called at
 * refreshes, takes pictures along the way. Files that cannot be written do not stop a run; their
 * messages are gathered and decide the exit status at the end.
 */
#include "headless/runner.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "headless/serve_session.h"
#include "headless/state_json.h"
#include "platform/committed_file_store.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/run_limits.h"
#include "platform/os/file_path.h"
#include "program.h"
#include "replay/game_recorder.h"
#include "replay/program_version.h"
#include "replay/recording_platform.h"
#include "replay/replay_file.h"
#include "replay/replay_playback.h"
#include "replay/replaying_platform.h"
#include "shell/run_program.h"

namespace molvex {
namespace {

bool ReadScript(const std::string& source, std::istream& in, std::string& script,
                std::string& error) {
  std::ifstream file;
  if (source != "-") {
    file.open(source, std::ios::binary);
    if (!file) {
      error = "cannot read the key script " + source;
      return false;
    }
  }
  // For "-" the file object is never opened and the caller's stream is read instead.
  std::istream& from = source == "-" ? in : file;
  // One byte past the limit tells a script that is too large; no more of it
  // is read.
  script.resize(kMaxScriptBytes + 1);
  from.read(script.data(), static_cast<std::streamsize>(script.size()));
  // A script shorter than the buffer ends the read early, which is the normal case; gcount gives
  // the bytes that really arrived.
  script.resize(static_cast<std::size_t>(from.gcount()));
  if (script.size() > kMaxScriptBytes) {
    error = "the key script " + source + " is larger than " + std::to_string(kMaxScriptBytes) +
            " bytes (1 MiB), the most a script may hold";
    return false;
  }
  return true;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text << '\n';
  // Closing before the test makes a failure in the final flush count as a write error too.
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// Takes the --shot pictures at the first refresh at or after their times,
// from the frame that refresh presented. Only the refresh of the next shot
// is waited for.
class TimedShots {
 public:
  // Keeps references to the list and the platform, so both must outlive this object. The list must
  // be in ascending order of time, because AtRefresh stops at the first shot that is not yet due.
  TimedShots(const std::vector<TimedShot>& shots, HeadlessPlatform& platform)
      : shots(shots), platform(platform) {
    WatchNext();
  }

  void AtRefresh(uint64_t micros) {
    // A loop, since one refresh can serve several shots: with shots at 100 and 105 ms, a refresh
    // at 110000 microseconds takes both from the same frame.
    while (next < shots.size() && shots[next].ms * 1000 <= micros) {
      std::string error;
      if (!WriteIndexedPng(shots[next].file, platform.PresentedPixels().data(), kScreenWidth,
                           kScreenHeight, platform.PresentedPalette(), error)) {
        // A failed picture is noted and passed over, so it is not tried again at the next refresh.
        errors += error + "\n";
      }
      ++next;
    }
    WatchNext();
  }
  // The shots whose time the run never reached.
  void ReportMissed(uint64_t endMicros) {
    // Moves next to the end, so a second call would add no message twice.
    for (; next < shots.size(); ++next) {
      errors += "no picture for --shot " + std::to_string(shots[next].ms) + ": the run ended at " +
                std::to_string(endMicros / 1000) + " ms\n";
    }
  }
  const std::string& Errors() const { return errors; }

 private:
  void WatchNext() {
    // UINT64_MAX stands for no further refresh to wait for once the shots are used up.
    platform.WatchRefreshesFrom(next < shots.size() ? shots[next].ms * 1000 : UINT64_MAX);
  }

  const std::vector<TimedShot>& shots;
  HeadlessPlatform& platform;
  std::size_t next = 0;
  std::string errors;
};

std::optional<int> RunToEnd(Program& program) {
  try {
    return RunProgram(program);
  } catch (const RunStopped&) {
    // An empty result means the platform stopped the run, as opposed to the program ending with a
    // status of its own.
    return std::nullopt;
  }
}

std::string OutputErrors(const RunnerOptions& options, const HeadlessPlatform& platform,
                         const GraphicsDevice& gfx, TimedShots& shots) {
  std::string error;
  // Must come before the errors are copied, or the missed shots would be left out of the message.
  shots.ReportMissed(platform.NowMicros());
  std::string outputErrors = shots.Errors();
  if (!options.shotEndFile.empty() && !WriteVisualPagePng(options.shotEndFile, gfx, error)) {
    outputErrors += error + "\n";
  }
  if (!options.soundFile.empty() && !WriteText(options.soundFile, SoundJson(platform), error)) {
    outputErrors += error + "\n";
  }
  return outputErrors;
}

// Builds the report for a replay that was played. Times are kept in hundredths of a second, so
// 1234 is reported as 12340 ms; first_difference is null on a match and otherwise says where and
// how the playback parted from the recording.
nlohmann::json ReplayReport(const Replay& replay, const PlaybackResult& result) {
  nlohmann::json report;
  report["matched"] = result.outcome == PlaybackResult::Outcome::Matched;
  report["outcome"] = OutcomeName(result.outcome);
  report["format_version"] = kReplayFormatVersion;
  report["program_version"] = replay.programVersion;
  report["checkpoints"] = replay.end.checkpoints;
  report["checkpoints_matched"] = result.checkpointsMatched;
  report["score"] = result.score;
  report["lines"] = result.lines;
  report["level"] = result.level;
  report["height"] = result.height;
  report["rows_at_once"] = result.rowsAtOnce;
  report["time_ms"] = uint64_t{result.time} * 10;
  if (result.outcome == PlaybackResult::Outcome::Matched) {
    report["first_difference"] = nullptr;
  } else {
    nlohmann::json difference;
    difference["checkpoint"] = result.firstDifference;
    difference["time_ms"] = uint64_t{result.time} * 10;
    difference["problem"] = result.problem;
    difference["recorded"] = {{"score", replay.end.score},
                              {"lines", replay.end.lines},
                              {"level", replay.end.level},
                              {"height", replay.end.height}};
    report["first_difference"] = difference;
  }
  return report;
}

// Plays a replay in virtual time as fast as the machine allows and says,
// on one line of JSON, whether it went as recorded.
int VerifyReplay(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
  Replay replay;
  std::string error;
  if (!LoadReplayFile(options.replayFile, replay, error)) {
    err << "molvex-headless: " << options.replayFile << ": " << error << '\n';
    // A refused replay still gets a JSON line on out, so a script reading the output has an answer
    // to parse.
    out << nlohmann::json{{"matched", false}, {"refused", error}}.dump() << '\n';
    return kRunnerReplayRefused;
  }
  GraphicsDevice gfx;
  // The clock starts at the time of day stored in the replay, converted from hundredths of a
  // second to milliseconds.
  HeadlessPlatform platform(gfx, replay.start.hundredthsOfDay * 10);
  ReplayingPlatform replaying(platform, replay, false);
  Program program(replaying, gfx);
  TimedShots shots(options.shots, platform);
  platform.SetRefreshHandler([&shots](uint64_t micros) { shots.AtRefresh(micros); });
  // Without timed shots no presented frame is read; --shot-end does not need one, as it is drawn
  // from gfx.
  if (options.shots.empty()) platform.KeepNoPictures();
  // Playback never waits for a key, so a run that outlasts its replay by
  // this much is stuck.
  platform.SetStopAtMicros((uint64_t{replay.end.hundredths} * 10 + 600000) * 2000);
  PlaybackResult result;
  try {
    result = PlayBackReplay(program, replaying, replay);
  } catch (const RunStopped&) {
    // Reached through the limit set above, which is twice the sum of the replay's length and ten
    // minutes. A replay of 6000 hundredths gives (60000 + 600000) * 2000 microseconds, or 1320
    // seconds.
    result.outcome = PlaybackResult::Outcome::Diverged;
    result.problem = "the game did not end where the replay does";
    result.time = replaying.Time();
  } catch (const ProgramExit& exit) {
    // If the program exits during playback, its status is returned and no report line is written.
    err << platform.ErrorText();
    return exit.status;
  }
  out << ReplayReport(replay, result).dump() << '\n';
  err << platform.ErrorText();
  if (const std::string outputErrors = OutputErrors(options, platform, gfx, shots);
      !outputErrors.empty()) {
    err << "molvex-headless: " << outputErrors;
    // An output error takes precedence over the verdict in the exit status, but the report has
    // already gone to out.
    return kRunnerOutputError;
  }
  return result.outcome == PlaybackResult::Outcome::Matched ? 0 : kRunnerReplayMismatch;
}

}  // namespace

int RunHeadless(const RunnerOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  std::string script, error;
  // "-" reads from the same stream that a ServeSession takes its input from; the option parser
  // refuses --keys together with --serve.
  if (!options.keysSource.empty() && !ReadScript(options.keysSource, in, script, error)) {
    err << "molvex-headless: " << error << '\n';
    return kRunnerUsageError;
  }

  if (!options.replayFile.empty()) return VerifyReplay(options, out, err);

  GraphicsDevice gfx;
  HeadlessPlatform platform(gfx, options.clockMs);
  // The program talks to the recording platform, which wraps the headless one, while scripts,
  // limits and pictures are set on the headless platform directly.
  RecordingPlatform recording(platform);
  GameRecorder recorder(recording, ProgramVersion());
  Program program(recording, gfx);
  // The recorder is declared before the program, so it is still alive when the program is
  // destroyed.
  program.watch = &recorder;
  program.settingsFile.path = PathInFolder(options.directory, "HIGH.MLV");
  // The runner's files matter only while the machine stays up: its saves
  // stay atomic, so a run killed half-way still leaves every file whole, but
  // wait for no disk flush: with every game recorded, the flushes would set
  // the pace of the games.
  program.settingsFile.store = MakeCommittedFileStore(program.platform, FlushPolicy::NoFlush);
  // With no key source the script is empty; a script that cannot be queued counts as a usage
  // error, before the program starts.
  if (!platform.QueueScript(script, error)) {
    err << "molvex-headless: " << error << '\n';
    return kRunnerUsageError;
  }
  TimedShots shots(options.shots, platform);
  platform.SetRefreshHandler([&shots](uint64_t micros) { shots.AtRefresh(micros); });
  ServeSession session(program, platform, in, out);
  if (options.serve) {
    // The --until limit is not set in this mode; the session is attached instead.
    session.Attach();
  } else {
    platform.SetStopAtMicros(options.untilMs * 1000);
  }

  const std::optional<int> exitStatus = RunToEnd(program);
  if (options.serve) session.Finish(exitStatus);
  err << platform.ErrorText();

  std::string outputErrors = OutputErrors(options, platform, gfx, shots);
  // Written after the run has ended, also when the time limit stopped it; exitStatus is then
  // empty.
  if (!options.stateFile.empty() &&
      !WriteText(options.stateFile, StateJson(program, platform, exitStatus), error)) {
    outputErrors += error + "\n";
  }
  if (!outputErrors.empty()) {
    err << "molvex-headless: " << outputErrors;
    return kRunnerOutputError;
  }
  // Reaching the time limit is a normal end for a scripted run and gives 0.
  return exitStatus.value_or(0);
}

}  // namespace molvex
