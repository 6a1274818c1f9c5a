/*
 * Formats strings and times as JSON text without a JSON library, appending to or returning plain
 * std::string.
 */
#include "headless/json_text.h"

#include <cstdio>

namespace molvex {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string JsonMillis(uint64_t micros) {
  std::string text = std::to_string(micros / 1000);
  if (micros % 1000 != 0) {
    char fraction[8];
    // The zero padding matters: 3005 microseconds is 3.005, not 3.5.
    std::snprintf(fraction, sizeof fraction, ".%03u", static_cast<unsigned>(micros % 1000));
    text += fraction;
  }
  return text;
}

}  // namespace molvex
