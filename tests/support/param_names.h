#pragma once

// Names of parameterised test cases, so that a case is called the same in
// every run (GoogleTest would otherwise show the bytes of the value).

#include <gtest/gtest.h>

#include <string>

namespace molvex::test {

// A game type (0 Standard, 1 Extended) as the well it plays in.
inline std::string GameTypeName(int gameType) { return gameType == 0 ? "Standard" : "Extended"; }

inline std::string GameTypeCaseName(const ::testing::TestParamInfo<int>& info) {
  return GameTypeName(info.param);
}

// Cases that carry their own name in a field called name.
struct NamedCase {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace molvex::test
