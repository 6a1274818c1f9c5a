#pragma once

// Records every game beside HIGH.MLV: the last one as LAST.MLR, and the game
// of every top-ten entry as STD01.MLR..STD10.MLR and EXT01.MLR..EXT10.MLR,
// each kept while its entry stands in its table. Files are written like
// HIGH.MLV (a temporary file, flushed and renamed); a write that fails
// leaves the game as it is, and the file as it was.

#include <string>

#include "game_watch.h"
#include "platform/file_store.h"
#include "replay/recording_platform.h"

namespace molvex {

inline constexpr const char* kLastReplayName = "LAST.MLR";

// The file name of the replay of a table row (1..20).
std::string TopTenReplayName(int tableRow);

class GameRecorder : public GameWatch {
 public:
  GameRecorder(RecordingPlatform& platform, std::string programVersion)
      : platform(platform), programVersion(std::move(programVersion)) {}

  // Removes what replay saves killed half-way left, as the settings file's
  // own leftovers are removed: under its lock, only files older than it.
  void SettingsLoaded(const Program& program) override;
  void GameBegins(const Program& program) override;
  void PieceLanded(const Program& program) override;
  void GameEnds(const Program& program, GameEnding ending) override;
  void ScoreEntered(const Program& program, int tableRow) override;

  // The bytes of the last replay written, empty when the last game could
  // not be recorded.
  const std::string& LastReplay() const { return lastReplay; }

 private:
  StoreError WriteBeside(const Program& program, const std::string& name, const std::string& bytes);

  RecordingPlatform& platform;
  std::string programVersion;
  Replay replay;
  bool recordable = false;
  std::string lastReplay;
};

}  // namespace molvex
