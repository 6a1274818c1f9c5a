/*
 * Writes a JSON value on one line by walking objects and arrays itself, because the library's own
 * dump does not put a space after commas and colons on one line. Scalars and member names still go
 * through dump for quoting and escaping.
 */
#include "headless/json_line.h"

namespace molvex {
namespace {

// Strings are Latin1String's, already valid UTF-8; ensure_ascii keeps the
// line plain ASCII.
std::string Scalar(const Json& value) {
  return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

void Append(std::string& out, const Json& value) {
  if (value.is_object()) {
    out += '{';
    for (auto member = value.begin(); member != value.end(); ++member) {
      if (member != value.begin()) out += ", ";
      out += Scalar(Json(member.key()));
      out += ": ";
      Append(out, member.value());
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (auto item = value.begin(); item != value.end(); ++item) {
      if (item != value.begin()) out += ", ";
      Append(out, *item);
    }
    out += ']';
  } else {
    out += Scalar(value);
  }
}

}  // namespace

Json Latin1String(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // A Latin-1 byte of 0x80 or more needs two UTF-8 bytes: 0xe9 becomes 0xc3 0xa9.
      utf8 += static_cast<char>(0xc0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3f));
    }
  }
  return utf8;
}

Json JsonMillis(uint64_t micros) {
  // 3000 gives the integer 3, without a decimal point; 16666 gives 16.666.
  if (micros % 1000 == 0) return micros / 1000;
  return static_cast<double>(micros) / 1000.0;
}

std::string JsonLine(const Json& value) {
  std::string out;
  Append(out, value);
  return out;
}

}  // namespace molvex
