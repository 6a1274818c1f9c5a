/*
 * Supplies the POSIX wording for the file store's messages.
 */
#include "platform/os/store_words.h"

namespace molvex {

StoreWords StoreWordsOfThisSystem() { return {"chmod u+r", "a FIFO"}; }

}  // namespace molvex
