#include "platform/os/store_words.h"

namespace molvex {

// Explorer is where a player changes who may read a folder; a file name
// that opens no disk file is a device's.
StoreWords StoreWordsOfThisSystem() { return {"its Properties, Security tab", "a device"}; }

}  // namespace molvex
