/*
 * Holds the runner's JSON output to exact text: Latin-1 strings, times given in microseconds, and
 * the one-line layout of a whole object. Expected lines are spelled out in full, so a change of
 * spacing, escaping or member order fails here.
 */
#include "headless/json_line.h"

#include <gtest/gtest.h>

#include "support/json.h"

namespace molvex {
namespace {

TEST(Latin1String, EveryByteComesOutAsValidAsciiJsonAndReadsBack) {
  std::string all;
  // Byte 0 is included, so a writer that stopped at a terminator would lose the whole string.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string line = JsonLine(Latin1String(all));
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    ASSERT_TRUE(byte >= 0x20 && byte < 0x80) << "raw byte " << int{byte} << " in the output";
  }
  const JsonValue parsed = ParseJson(line);
  ASSERT_FALSE(parsed.is_discarded()) << line;
  EXPECT_EQ(Latin1Bytes(parsed), all);
}

TEST(Latin1String, EscapesAsJsonReadersExpect) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\r\t\x01", R"("\n\r\t\u0001")"},
      {"Jos\xe9", R"("Jos\u00e9")"},
      {"\x80\xff", R"("\u0080\u00ff")"},
  };
  for (const auto& [bytes, json] : cases) EXPECT_EQ(JsonLine(Latin1String(bytes)), json);
}

TEST(JsonMillis, WholeMillisecondsHaveNoFraction) {
  // 1000001 keeps its zeros, 1000.001, while 1000 drops the point altogether.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"}, {1000, "1"}, {16666, "16.666"}, {1000001, "1000.001"}, {999, "0.999"}};
  for (const auto& [micros, text] : cases) EXPECT_EQ(JsonLine(JsonMillis(micros)), text) << micros;
}

TEST(JsonLine, KeepsTheOrderAndTheSpacingScriptsRead) {
  // Members come out as they were added; sorted by name, exit_status would stand first.
  Json value;
  value["time_ms"] = 600000;
  value["screen"] = "play";
  value["well"] = Json::array({"..", "a."});
  value["piece"] = {{"kind", 3}, {"box", Json::array()}};
  value["exit_status"] = nullptr;
  value["over"] = false;
  EXPECT_EQ(JsonLine(value),
            R"({"time_ms": 600000, "screen": "play", "well": ["..", "a."], )"
            R"("piece": {"kind": 3, "box": []}, "exit_status": null, "over": false})");
}

}  // namespace
}  // namespace molvex
