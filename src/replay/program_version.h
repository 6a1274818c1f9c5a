#pragma once

namespace molvex {

// The version a replay names as the one that recorded it.
const char* ProgramVersion();

}  // namespace molvex
