/*
 * Checks the small language that scripts key presses: key names, quoted text, # byte values and +
 * waits become a list of timed byte sequences. Flatten turns a result into plain values, so a test
 * can compare a whole script at once. A refused script must give an error and no keys at all, even
 * when its earlier tokens were good.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/key_script.h"

namespace molvex {
namespace {

using Bytes = std::vector<uint8_t>;

// Every key of a script flattened to (ms, bytes) for easy comparison.
struct Typed {
  uint64_t ms;
  Bytes bytes;
  bool operator==(const Typed&) const = default;
};

std::vector<Typed> Flatten(const KeyScriptResult& result) {
  std::vector<Typed> typed;
  // The division drops any part of a millisecond, so finer times have to be checked on micros
  // itself.
  for (const ScriptedKey& key : result.keys) typed.push_back({key.micros / 1000, key.bytes});
  return typed;
}

struct SingleKeyCase {
  const char* token;
  Bytes bytes;
};

TEST(ParseKeyScript, EveryKeyNameGivesItsPcBytes) {
  // Keys without a character give two bytes, 0 and then a scan code, while Kp0 and Kp8 give plain
  // digits. In the last two rows the script itself holds a quote and a backslash, each escaped by
  // a backslash inside quoted text.
  const SingleKeyCase cases[] = {
      {"Esc", {27}},       {"Enter", {13}},      {"Space", {32}},    {"Bksp", {8}},
      {"Tab", {9}},        {"Up", {0, 72}},      {"Down", {0, 80}},  {"Left", {0, 75}},
      {"Right", {0, 77}},  {"Home", {0, 71}},    {"End", {0, 79}},   {"PgUp", {0, 73}},
      {"PgDn", {0, 81}},   {"Ins", {0, 82}},     {"Del", {0, 83}},   {"F1", {0, 59}},
      {"F9", {0, 67}},     {"F10", {0, 68}},     {"Alt+A", {0, 30}}, {"Alt+R", {0, 19}},
      {"Alt+S", {0, 31}},  {"Alt+Z", {0, 44}},   {"Kp0", {'0'}},     {"Kp8", {'8'}},
      {"#0", {0}},         {"#126", {126}},      {"#255", {255}},    {"\"a\"", {'a'}},
      {"\"\\\"\"", {'"'}}, {"\"\\\\\"", {'\\'}},
  };
  for (const SingleKeyCase& c : cases) {
    const KeyScriptResult result = ParseKeyScript(c.token);
    ASSERT_TRUE(result.ok) << c.token << ": " << result.error;
    EXPECT_EQ(Flatten(result), (std::vector<Typed>{{0, c.bytes}})) << c.token;
  }
}

TEST(ParseKeyScript, ClockMovesOnlyWithPlusTokens) {
  // The second argument is the start time in microseconds, so Enter falls at 1 ms. +100 puts both
  // Downs at 101, and +20 puts the text at 121, where +0 leaves Esc too. The closing +5 types
  // nothing but still moves endMicros to 126000.
  const KeyScriptResult result =
      ParseKeyScript("Enter +100 Down Down\n+20\t\"ab c\" +0 Esc +5", 1000);
  ASSERT_TRUE(result.ok) << result.error;
  const std::vector<Typed> expected = {{1, {13}},    {101, {0, 80}}, {101, {0, 80}}, {121, {'a'}},
                                       {121, {'b'}}, {121, {' '}},   {121, {'c'}},   {121, {27}}};
  EXPECT_EQ(Flatten(result), expected);
  EXPECT_EQ(result.endMicros, 126000u);
}

TEST(ParseKeyScript, EmptyScriptsAndEmptyTextsTypeNothing) {
  for (const char* script : {"", "   \n\t ", "\"\"", "+10"}) {
    const KeyScriptResult result = ParseKeyScript(script);
    EXPECT_TRUE(result.ok) << script;
    EXPECT_TRUE(result.keys.empty()) << script;
  }
}

TEST(ParseKeyScript, WaitsAreHeldToADayInAll) {
  // Each wait is allowed on its own; all of them together are not.
  std::string script = "Enter";
  // Enter is token 1, so token 26 is the 25th wait. The first 24 waits of 3600000 ms add up to
  // exactly 86400000, which is still allowed, and the 25th goes over.
  for (int i = 0; i < 30; ++i) script += " +3600000";
  script += " Esc";
  const KeyScriptResult tooLong = ParseKeyScript(script);
  EXPECT_FALSE(tooLong.ok);
  EXPECT_NE(tooLong.error.find("token 26 "), std::string::npos) << tooLong.error;
  EXPECT_NE(tooLong.error.find("86400000 ms"), std::string::npos) << tooLong.error;
  EXPECT_TRUE(tooLong.keys.empty());

  // The start time does not count towards the limit: a full day is accepted from 5 microseconds
  // on.
  const KeyScriptResult longest = ParseKeyScript("+86400000 Enter", 5);
  ASSERT_TRUE(longest.ok) << longest.error;
  ASSERT_EQ(longest.keys.size(), 1u);
  EXPECT_EQ(longest.keys[0].micros, 5 + 86400000ull * 1000);
}

TEST(ParseKeyScript, AScriptOfMoreThanAMebibyteIsRefused) {
  // 1048572 spaces and the 4 characters of " Esc" make exactly 1048576. One more space is refused,
  // although it would type nothing.
  const std::string largest = std::string(1024 * 1024 - 4, ' ') + " Esc";
  const KeyScriptResult fits = ParseKeyScript(largest);
  EXPECT_TRUE(fits.ok) << fits.error;
  EXPECT_EQ(fits.keys.size(), 1u);
  const KeyScriptResult large = ParseKeyScript(largest + " ");
  EXPECT_FALSE(large.ok);
  EXPECT_NE(large.error.find("at most 1048576"), std::string::npos) << large.error;
  EXPECT_TRUE(large.keys.empty());
}

struct BadScriptCase {
  const char* script;
  const char* errorPart;
};

TEST(ParseKeyScript, BadTokensAreNamedAndTypeNothing) {
  // Names are case-sensitive, and function keys stop at F10 and take no leading zero. The wait of
  // 99999999999999999999 does not fit in 64 bits. 1099511627776 is 2 to the power 40, whose low 32
  // bits are all zero, so a limit checked after narrowing to 32 bits would take it for no wait.
  const BadScriptCase cases[] = {
      {"Enter Foo", "token 2 \"Foo\": unknown key name"},
      {"esc", "unknown key name"},
      {"F0", "unknown key name"},
      {"F11", "unknown key name"},
      {"F01", "unknown key name"},
      {"Alt+1", "unknown key name"},
      {"Alt+AB", "unknown key name"},
      {"Kp10", "unknown key name"},
      {"#256", "byte value 0..255"},
      {"#", "byte value"},
      {"#x", "byte value"},
      {"+", "milliseconds"},
      {"+-5", "milliseconds"},
      {"+1.5", "milliseconds"},
      {"+99999999999999999999", "milliseconds"},
      {"+86400001", "a wait is at most 86400000 ms"},
      {"+1099511627776", "a wait is at most 86400000 ms"},
      // A day in all is the most; one more and the script is refused.
      {"+86400000 Enter +1 Esc", "token 3 \"+1\": the script's waits add up to more than"},
      {"Enter \"abc", "token 2 \"\"abc\": text has no closing quote"},
      {"\"a\\nb\"", "may follow a backslash"},
      {"\"ab\"Enter", "followed by white space"},
  };
  for (const BadScriptCase& c : cases) {
    const KeyScriptResult result = ParseKeyScript(c.script);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
        << c.script << " -> " << result.error;
    EXPECT_TRUE(result.keys.empty()) << c.script;
  }
}

}  // namespace
}  // namespace molvex
