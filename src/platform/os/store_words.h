#pragma once

// The words of the file store's messages that name things of one system:
// the messages around them read the same everywhere, and each player gets
// advice that holds where the game runs.

namespace molvex {

struct StoreWords {
  // How to let the game read a folder, in brackets after "allow reading
  // that folder".
  const char* allowReadingFolder;
  // The kind of special file most likely to stand under a file's name, after
  // "it is a special file (such as".
  const char* specialFile;
};

StoreWords StoreWordsOfThisSystem();

}  // namespace molvex
