/*
 * Runs a table of key codes through IsBindableKey and, for the codes that can be bound, KeyLabel,
 * so that the set of allowed keys and the text shown for them are checked together.
 */
#include "settings/bindable_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace molvex {
namespace {

TEST(BindableKeys, LabelsAndWhichKeysCanBeBound) {
  struct Case {
    uint8_t code;
    bool bindable;
    const char* label;  // for bindable keys
  };
  const Case cases[] = {
      {'j', true, "J"},  {'z', true, "Z"}, {'A', true, "A"}, {' ', true, "Spc"}, {9, true, "Tab"},
      {8, true, "BkSp"}, {',', true, ","}, {'[', true, "["}, {'}', true, "}"},   {'0', true, "0"},
      {'~', false, ""},  {127, false, ""}, {200, false, ""}, {255, false, ""},   {0, false, ""},
      {13, false, ""},   {27, false, ""},  {10, false, ""},  {7, false, ""},     {31, false, ""},
  };
  for (const Case& c : cases) {
    // Printed as an int; a uint8_t would be streamed as a character.
    EXPECT_EQ(IsBindableKey(c.code), c.bindable) << int(c.code);
    if (c.bindable) {
      EXPECT_EQ(KeyLabel(c.code), c.label) << int(c.code);
    }
  }
}

}  // namespace
}  // namespace molvex
