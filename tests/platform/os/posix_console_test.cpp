/*
 * Checks the ANSI code of each console colour: blue, 1, is 34, red, 4, is 31, and 8 to 15 add 60.
 */
#include <gtest/gtest.h>

#include "platform/os/console.h"

namespace molvex {
namespace {

TEST(AnsiForegroundCode, MapsTheSixteenConsoleColours) {
  const int expected[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(AnsiForegroundCode(colour), expected[colour]) << colour;
  }
}

}  // namespace
}  // namespace molvex
