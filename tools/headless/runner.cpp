#include "headless/runner.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "headless/serve_session.h"
#include "headless/state_json.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/run_limits.h"
#include "program.h"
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
  std::istream& from = source == "-" ? in : file;
  // One byte past the limit tells a script that is too large; no more of it
  // is read.
  script.resize(kMaxScriptBytes + 1);
  from.read(script.data(), static_cast<std::streamsize>(script.size()));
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
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// Takes the --shot pictures at the first refresh at or after their times,
// from the frame that refresh presented.
class TimedShots {
 public:
  TimedShots(const std::vector<TimedShot>& shots, const HeadlessPlatform& platform)
      : shots(shots), platform(platform) {}

  void AtRefresh(uint64_t micros) {
    while (next < shots.size() && shots[next].ms * 1000 <= micros) {
      std::string error;
      if (!WriteIndexedPng(shots[next].file, platform.PresentedPixels().data(), kScreenWidth,
                           kScreenHeight, platform.PresentedPalette(), error)) {
        errors += error + "\n";
      }
      ++next;
    }
  }
  // The shots whose time the run never reached.
  void ReportMissed(uint64_t endMicros) {
    for (; next < shots.size(); ++next) {
      errors += "no picture for --shot " + std::to_string(shots[next].ms) + ": the run ended at " +
                std::to_string(endMicros / 1000) + " ms\n";
    }
  }
  const std::string& Errors() const { return errors; }

 private:
  const std::vector<TimedShot>& shots;
  const HeadlessPlatform& platform;
  std::size_t next = 0;
  std::string errors;
};

std::optional<int> RunToEnd(Program& program) {
  try {
    return RunProgram(program);
  } catch (const RunStopped&) {
    return std::nullopt;
  }
}

}  // namespace

int RunHeadless(const RunnerOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  std::string script, error;
  if (!options.keysSource.empty() && !ReadScript(options.keysSource, in, script, error)) {
    err << "molvex-headless: " << error << '\n';
    return kRunnerUsageError;
  }

  GraphicsDevice gfx;
  HeadlessPlatform platform(gfx, options.clockMs);
  Program program(platform, gfx);
  program.settingsFile.path = options.directory + "/HIGH.MLV";
  if (!platform.QueueScript(script, error)) {
    err << "molvex-headless: " << error << '\n';
    return kRunnerUsageError;
  }
  TimedShots shots(options.shots, platform);
  platform.SetRefreshHandler([&shots](uint64_t micros) { shots.AtRefresh(micros); });
  ServeSession session(program, platform, in, out);
  if (options.serve) {
    session.Attach();
  } else {
    platform.SetStopAtMicros(options.untilMs * 1000);
  }

  const std::optional<int> exitStatus = RunToEnd(program);
  if (options.serve) session.Finish(exitStatus);
  err << platform.ErrorText();

  shots.ReportMissed(platform.NowMicros());
  std::string outputErrors = shots.Errors();
  if (!options.shotEndFile.empty() && !WriteVisualPagePng(options.shotEndFile, gfx, error)) {
    outputErrors += error + "\n";
  }
  if (!options.stateFile.empty() &&
      !WriteText(options.stateFile, StateJson(program, platform, exitStatus), error)) {
    outputErrors += error + "\n";
  }
  if (!options.soundFile.empty() && !WriteText(options.soundFile, SoundJson(platform), error)) {
    outputErrors += error + "\n";
  }
  if (!outputErrors.empty()) {
    err << "molvex-headless: " << outputErrors;
    return kRunnerOutputError;
  }
  return exitStatus.value_or(0);
}

}  // namespace molvex
