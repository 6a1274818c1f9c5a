#pragma once

// The runner's JSON read back with nlohmann-json, members in file order.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace molvex {

using JsonValue = nlohmann::ordered_json;

// Parses a whole document; a discarded value (is_discarded()) when the text
// is not strict JSON.
JsonValue ParseJson(const std::string& text);

// An object's member names in file order.
std::vector<std::string> Keys(const JsonValue& object);

// A string the runner wrote from the game's bytes (Latin-1), as those bytes;
// fails the test when a character lies beyond Latin-1.
std::string Latin1Bytes(const JsonValue& string);

}  // namespace molvex
