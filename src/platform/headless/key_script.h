#pragma once

// Key scripts: the little language the runner, the tests and bots use to type
// into the game. Tokens are separated by white space and read left to right
// with a script clock: "+N" moves the clock N ms on, every other token types
// one key (or, for "text", one key per character) at the current clock.

#include <cstdint>
#include <string>
#include <vector>

namespace molvex {

// One keystroke (one or two bytes) that becomes available at a virtual time.
struct ScriptedKey {
  uint64_t micros;
  std::vector<uint8_t> bytes;
};

struct KeyScriptResult {
  bool ok = true;
  std::string error;              // names the bad token when !ok
  std::vector<ScriptedKey> keys;  // in time order
  uint64_t endMicros = 0;         // the script clock after the last token
};

// Parses script with its clock starting at startMicros. On a bad token the
// result holds no keys.
KeyScriptResult ParseKeyScript(const std::string& script, uint64_t startMicros = 0);

}  // namespace molvex
