#pragma once

// The few pieces of JSON the runner writes by hand.

#include <cstdint>
#include <string>
#include <string_view>

namespace molvex {

// Appends text as a JSON string literal. Bytes are taken as Latin-1, so any
// byte (a control code in a name, a byte above 127) gives valid JSON.
void AppendJsonString(std::string& out, std::string_view text);

// Milliseconds from virtual microseconds: a whole number when exact, else
// with three decimals.
std::string JsonMillis(uint64_t micros);

}  // namespace molvex
