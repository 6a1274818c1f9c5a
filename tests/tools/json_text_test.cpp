/*
 * Checks text appended as a quoted JSON string and microseconds formatted as milliseconds. Both
 * are compared with exact output, since other programs may read JSON that is merely equivalent but
 * a test of it would miss a changed form.
 */
#include "headless/json_text.h"

#include <gtest/gtest.h>

#include "support/json.h"

namespace molvex {
namespace {

TEST(AppendJsonString, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string json;
  AppendJsonString(json, all);
  for (char c : json) {
    const auto byte = static_cast<unsigned char>(c);
    // Stops below 0x7f, so DEL has to be escaped too, along with the control bytes and those from
    // 0x80 up.
    ASSERT_TRUE(byte >= 0x20 && byte < 0x7f) << "raw byte " << int{byte} << " in the output";
  }
  const auto parsed = ParseJson(json);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->text, all);
}

TEST(AppendJsonString, UsesTheShortEscapes) {
  std::string json;
  AppendJsonString(json, "a\"b\\c\nd\re\tf\x01");
  EXPECT_EQ(json, R"("a\"b\\c\nd\re\tf\u0001")");
}

TEST(JsonMillis, WholeMillisecondsHaveNoFraction) {
  // 16666 splits into 16 and 666; 999 is under one millisecond and needs the leading 0.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"}, {1000, "1"}, {16666, "16.666"}, {1000001, "1000.001"}, {999, "0.999"}};
  for (const auto& [micros, text] : cases) EXPECT_EQ(JsonMillis(micros), text) << micros;
}

TEST(ParseJson, RejectsMalformedDocuments) {
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "\"open", "01x", "[1] 2",
                          "\"\\q\"", "tru", "{1: 2}"}) {
    EXPECT_FALSE(ParseJson(bad)) << bad;
  }
  const auto good = ParseJson(R"( {"a": [1, -2.5, true, null], "b": {"c": "\u0041"}} )");
  ASSERT_TRUE(good);
  EXPECT_EQ((*good)["a"][1].number, -2.5);
  EXPECT_EQ((*good)["b"]["c"].text, "A");
}

}  // namespace
}  // namespace molvex
