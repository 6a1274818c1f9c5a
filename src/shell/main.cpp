// Entry point of the real game: the graphics device and the SDL backend,
// and the program that runs on them.

#include <cstdio>
#include <iostream>
#include <string>

#include "installed_names.h"
#include "platform/graphics.h"
#include "platform/os/process_start.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_program_folder.h"
#include "program.h"
#include "replay/game_recorder.h"
#include "replay/recording_platform.h"
#include "shell/command_line.h"
#include "shell/installed_readme.h"
#include "shell/run_program.h"
#include "shell/watch_replay.h"

int main(int argc, char** argv) {
  molvex::PrepareProcess();
  const molvex::SystemHelp help = molvex::HelpForThisSystem();
  const std::string readme =
      help.readmeBesideProgram != nullptr
          ? molvex::ProgramFolder() + help.readmeBesideProgram
          : molvex::InstalledReadmePath(
                molvex::ProgramFolder(),
                {molvex::kInstalledGamesDir, molvex::kInstalledDocDir, molvex::kReadmePath});
  const molvex::InstalledNames names{molvex::kMolvexVersion, readme.c_str(), help.menuStart,
                                     help.otherDocuments};
  std::string replayFile;
  if (const auto status =
          molvex::AnswerCommandLine(argc, argv, names, std::cout, std::cerr, &replayFile)) {
    return *status;
  }
  molvex::GraphicsDevice gfx;
  molvex::SdlPlatform platform(gfx);
  int status = 0;
  if (!replayFile.empty()) {
    try {
      status = molvex::WatchReplayFile(replayFile, platform, gfx);
    } catch (const molvex::ProgramExit& exit) {
      status = exit.status;
    }
    if (status != 0) platform.ShowFailure();
    return status;
  }
  molvex::RecordingPlatform recording(platform);
  molvex::GameRecorder recorder(recording, names.version);
  molvex::Program program(recording, gfx);
  program.watch = &recorder;
  status = molvex::RunProgram(program);
  // The banner is the last word of a good run; a run whose banner was lost
  // (standard output full or closed) must not look like one.
  if (status == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)) {
    platform.WriteErrorText("molvex: the closing text could not be written to standard output\n");
    status = molvex::kWriteFailureStatus;
  }
  // Started from the desktop, nobody reads standard error.
  if (status != 0) platform.ShowFailure();
  return status;
}
