#include "replay/replay_file.h"

#include <cstring>

#include "platform/file_store.h"

namespace molvex {

bool LoadReplayFile(const std::string& path, Replay& replay, std::string& error) {
  FilePlace place;
  if (const int openError = place.Open(path); openError != 0) {
    error = std::strerror(openError);
    return false;
  }
  const FileReadResult file = place.Read(kMaxReplayFileBytes);
  switch (file.status) {
    case FileReadResult::Ok:
      return DecodeReplay(file.bytes, replay, error);
    case FileReadResult::Missing:
      error = "no such file";
      return false;
    case FileReadResult::TooLarge:
      error = "it is too large to be a replay";
      return false;
    case FileReadResult::Unreadable:
      error = file.error == kReplacedByDirectory ? "it is a folder"
              : file.error == kReplacedBySpecial ? "it is not a regular file"
                                                 : std::strerror(file.error);
      return false;
  }
  return false;
}

}  // namespace molvex
