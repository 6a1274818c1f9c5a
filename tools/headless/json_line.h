#pragma once

// The runner's JSON: values built with nlohmann-json, written on one line in
// the layout its users' scripts read (", " between items, ": " after a name).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace molvex {

// Members stay in the order they are added.
using Json = nlohmann::ordered_json;

// A string of the game's bytes, taken as Latin-1, so that any byte gives
// valid JSON: a byte from 0x80 up comes out as \u0080..\u00ff, a control
// code as its short escape or \u00XX.
Json Latin1String(std::string_view bytes);

// Milliseconds from virtual microseconds: a whole number when exact.
Json JsonMillis(uint64_t micros);

std::string JsonLine(const Json& value);

}  // namespace molvex
