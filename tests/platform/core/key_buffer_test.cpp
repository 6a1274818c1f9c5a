/*
 * Checks that KeyBuffer's limit counts keystrokes rather than bytes, and that bytes come out in
 * the order the keys went in. Extended keys matter most here, since each takes one place but is
 * read as two bytes.
 */
#include "platform/core/key_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"

namespace molvex {
namespace {

// The last number is how many of the two bytes belong to the keystroke.
Keystroke Plain(char c) { return {{static_cast<uint8_t>(c), 0}, 1}; }
Keystroke Extended(uint8_t scan) { return {{kKeyExtended, scan}, 2}; }

std::vector<int> ReadAll(KeyBuffer& buffer) {
  std::vector<int> read;
  while (buffer.HasByte()) read.push_back(buffer.PopByte());
  return read;
}

TEST(KeyBuffer, HoldsFifteenKeystrokesAndDropsTheRest) {
  // 20 keystrokes at once: 15 fit, extended ones count once.
  KeyBuffer buffer;
  EXPECT_FALSE(buffer.HasByte());
  ASSERT_TRUE(buffer.Push(Extended(kScanUp)));
  ASSERT_TRUE(buffer.Push(Extended(kScanDown)));
  for (char c = 'a'; c <= 'm'; ++c) ASSERT_TRUE(buffer.Push(Plain(c)));
  EXPECT_FALSE(buffer.Push(Extended(kScanLeft)));
  EXPECT_FALSE(buffer.Push(Extended(kScanRight)));
  for (char c = 'n'; c <= 'p'; ++c) EXPECT_FALSE(buffer.Push(Plain(c)));
  // Two arrows and the 13 letters a to m fill the 15 places with 2 * 2 + 13 = 17 bytes. Two more
  // arrows and n to p are the five dropped.
  EXPECT_EQ(buffer.Dropped(), 5u);
  EXPECT_EQ(buffer.PendingBytes(), 17);

  std::vector<int> expected = {0, kScanUp, 0, kScanDown};
  for (char c = 'a'; c <= 'm'; ++c) expected.push_back(c);
  EXPECT_EQ(ReadAll(buffer), expected);
  // Room again once read.
  EXPECT_TRUE(buffer.Push(Plain('z')));
  EXPECT_EQ(buffer.PopByte(), 'z');
}

TEST(KeyBuffer, ReadingTheFirstByteOfAnExtendedKeyFreesItsPlace) {
  KeyBuffer buffer;
  ASSERT_TRUE(buffer.Push(Extended(kScanUp)));
  for (char c = 'a'; c <= 'n'; ++c) ASSERT_TRUE(buffer.Push(Plain(c)));
  // One arrow and 14 letters: 15 keystrokes, 16 bytes.
  ASSERT_EQ(buffer.PendingBytes(), 16);
  EXPECT_FALSE(buffer.Push(Plain('w')));
  EXPECT_EQ(buffer.PopByte(), 0);
  // Only the scan code waits in the reader: "x" takes the freed place, "y"
  // finds the buffer full again.
  EXPECT_TRUE(buffer.Push(Plain('x')));
  EXPECT_FALSE(buffer.Push(Plain('y')));
  EXPECT_EQ(buffer.Dropped(), 2u);
  EXPECT_EQ(buffer.PopByte(), kScanUp);
  const std::vector<int> rest = ReadAll(buffer);
  // The 14 letters and "x"; the refused "w" and "y" left no trace.
  ASSERT_EQ(rest.size(), 15u);
  EXPECT_EQ(rest.back(), 'x');
}

}  // namespace
}  // namespace molvex
