/*
 * Parses JSON text for the tests and turns parsed values back into plain names and bytes.
 * Malformed text does not throw here: the parser is told to hand back a discarded value, which the
 * caller checks for.
 */
#include "support/json.h"

#include <gtest/gtest.h>

namespace molvex {

JsonValue ParseJson(const std::string& text) { return JsonValue::parse(text, nullptr, false); }

std::vector<std::string> Keys(const JsonValue& object) {
  std::vector<std::string> names;
  for (auto member = object.begin(); member != object.end(); ++member) {
    names.push_back(member.key());
  }
  return names;
}

std::string Latin1Bytes(const JsonValue& string) {
  const std::string utf8 = string.get<std::string>();
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += utf8[i];
    } else if ((lead == 0xc2 || lead == 0xc3) && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[++i]);
      // The lead byte's low two bits become the top two: c3 a9 gives 0xc0 | 0x29 = 0xe9.
      bytes += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3f));
    } else {
      ADD_FAILURE() << "not a Latin-1 character at byte " << i << " of " << string;
      return bytes;
    }
  }
  return bytes;
}

}  // namespace molvex
