/*
 * Opens the named file, reads it under a size limit and passes its bytes to DecodeReplay, which
 * checks the content; store failures become short reasons for the player.
 */
#include "replay/replay_file.h"

#include "platform/file_store.h"

namespace molvex {

bool LoadReplayFile(const std::string& path, Replay& replay, std::string& error) {
  const auto place = MakeSystemFileStore();
  if (const StoreError openError = place->Open(path); openError != StoreError::None) {
    error = StoreErrorText(openError);
    return false;
  }
  // The limit goes into the read itself, so an oversized file comes back as TooLarge and is not
  // decoded.
  const FileReadResult file = place->Read(kMaxReplayFileBytes);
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
      error = file.error == StoreError::ReplacedByDirectory ? "it is a folder"
              : file.error == StoreError::ReplacedBySpecial ? "it is not a regular file"
                                                            : StoreErrorText(file.error);
      return false;
  }
  return false;
}

}  // namespace molvex
