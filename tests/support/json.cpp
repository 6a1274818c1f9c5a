#include "support/json.h"

#include <cstdlib>

namespace molvex {
namespace {

const JsonValue kNullValue;

class JsonParser {
 public:
  explicit JsonParser(const std::string& text) : text(text) {}

  std::optional<JsonValue> Document(std::string* error) {
    JsonValue value;
    const bool ok = Value(value, 0) && (SkipBlanks(), pos == text.size());
    if (!ok) {
      if (error) *error = "bad JSON at byte " + std::to_string(pos);
      return std::nullopt;
    }
    return value;
  }

 private:
  void SkipBlanks() {
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t')) {
      ++pos;
    }
  }
  bool Literal(const char* word) {
    const std::string w = word;
    if (text.compare(pos, w.size(), w) != 0) return false;
    pos += w.size();
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    if (depth > 64) return false;
    SkipBlanks();
    if (pos >= text.size()) return false;
    const char c = text[pos];
    if (c == '{') return ObjectValue(value, depth);
    if (c == '[') return ArrayValue(value, depth);
    if (c == '"') {
      value.kind = JsonValue::String;
      return StringValue(value.text);
    }
    if (Literal("true")) return value.kind = JsonValue::Bool, value.boolean = true, true;
    if (Literal("false")) return value.kind = JsonValue::Bool, true;
    if (Literal("null")) return true;
    return NumberValue(value);
  }

  bool ObjectValue(JsonValue& value, int depth) {
    value.kind = JsonValue::Object;
    ++pos;
    SkipBlanks();
    if (pos < text.size() && text[pos] == '}') return ++pos, true;
    while (true) {
      SkipBlanks();
      std::string key;
      if (pos >= text.size() || text[pos] != '"' || !StringValue(key)) return false;
      SkipBlanks();
      if (pos >= text.size() || text[pos++] != ':') return false;
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      value.memberNames.push_back(key);
      value.memberValues.push_back(std::move(member));
      SkipBlanks();
      if (pos >= text.size()) return false;
      if (text[pos] == '}') return ++pos, true;
      if (text[pos++] != ',') return false;
    }
  }

  bool ArrayValue(JsonValue& value, int depth) {
    value.kind = JsonValue::Array;
    ++pos;
    SkipBlanks();
    if (pos < text.size() && text[pos] == ']') return ++pos, true;
    while (true) {
      JsonValue item;
      if (!Value(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
      SkipBlanks();
      if (pos >= text.size()) return false;
      if (text[pos] == ']') return ++pos, true;
      if (text[pos++] != ',') return false;
    }
  }

  bool StringValue(std::string& out) {
    ++pos;
    while (pos < text.size() && text[pos] != '"') {
      const auto c = static_cast<unsigned char>(text[pos++]);
      if (c < 0x20 || c >= 0x7f) return false;  // the runner escapes these
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (pos >= text.size()) return false;
      const char escape = text[pos++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          if (pos + 4 > text.size()) return false;
          char* end = nullptr;
          const std::string hex = text.substr(pos, 4);
          const long code = std::strtol(hex.c_str(), &end, 16);
          if (end != hex.c_str() + 4 || code > 0xff) return false;
          out += static_cast<char>(code);
          pos += 4;
          break;
        }
        default:
          return false;
      }
    }
    if (pos >= text.size()) return false;
    ++pos;
    return true;
  }

  bool NumberValue(JsonValue& value) {
    const std::size_t start = pos;
    if (pos < text.size() && text[pos] == '-') ++pos;
    auto digits = [&] {
      const std::size_t first = pos;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
      return pos > first;
    };
    if (!digits()) return false;
    if (pos < text.size() && text[pos] == '.' && (++pos, !digits())) return false;
    value.kind = JsonValue::Number;
    value.number = std::strtod(text.substr(start, pos - start).c_str(), nullptr);
    return true;
  }

  const std::string& text;
  std::size_t pos = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == key) return memberValues[i];
  }
  return kNullValue;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  return index < items.size() ? items[index] : kNullValue;
}

bool JsonValue::Has(const std::string& key) const {
  for (const std::string& name : memberNames) {
    if (name == key) return true;
  }
  return false;
}

std::vector<std::string> JsonValue::Keys() const { return memberNames; }

std::optional<JsonValue> ParseJson(const std::string& text, std::string* error) {
  return JsonParser(text).Document(error);
}

}  // namespace molvex
