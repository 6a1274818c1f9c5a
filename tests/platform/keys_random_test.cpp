/*
 * Checks the key code helpers and the seeded random numbers, over every byte or many draws where
 * that is cheap.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/keys.h"
#include "platform/random.h"

namespace molvex {
namespace {

TEST(AsciiUpper, ChangesOnlyLowerCaseLetters) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    const uint8_t expected = (code >= 'a' && code <= 'z') ? static_cast<uint8_t>(code - 32) : byte;
    EXPECT_EQ(AsciiUpper(byte), expected) << code;
  }
}

TEST(ScanCodeOfLetter, GivesThePcCodesOfTheAltShortcuts) {
  EXPECT_EQ(ScanCodeOfLetter('r'), kScanAltR);
  EXPECT_EQ(ScanCodeOfLetter('S'), kScanAltS);
  EXPECT_EQ(ScanCodeOfLetter('q'), 16);
  // For a character that is not a letter the answer is 0.
  EXPECT_EQ(ScanCodeOfLetter('1'), 0);
}

TEST(RandomBelow, StaysInRangeAndReachesEveryValue) {
  Random random;
  random.Seed(1234);
  // Even for 630 each value is expected about 32 times in 20000 draws, so missing one is very
  // unlikely, and the fixed seed makes every run draw the same numbers.
  for (int n : {1, 2, 3, 7, 13, 630}) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      const int value = random.Below(n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n);
  }
}

TEST(RandomBelow, SameSeedSameDraws) {
  Random a, b;
  a.Seed(99);
  b.Seed(99);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Below(1000), b.Below(1000));
}

}  // namespace
}  // namespace molvex
