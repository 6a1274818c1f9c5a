#pragma once

// The runner's report of a program: the records a test or a bot checks, on
// one line of JSON.

#include <optional>
#include <string>

#include "screen.h"

namespace molvex {

struct Program;
class HeadlessPlatform;

// exitStatus is empty while the program still runs.
std::string StateJson(const Program& program, const HeadlessPlatform& platform,
                      std::optional<int> exitStatus);

// The tone log as [[ms, hz], ...], hz 0 for silence.
std::string SoundJson(const HeadlessPlatform& platform);

}  // namespace molvex
