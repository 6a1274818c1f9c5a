#pragma once

// A small strict JSON reader for checking what the runner writes: enough to
// reject malformed output and to look values up by key and index.

#include <optional>
#include <string>
#include <vector>

namespace molvex {

struct JsonValue {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool boolean = false;
  double number = 0;
  std::string text;  // \u00XX escapes come back as the byte XX
  std::vector<JsonValue> items;
  // An object's members in file order, names and values side by side.
  std::vector<std::string> memberNames;
  std::vector<JsonValue> memberValues;

  // The member named key; a Null value when there is none.
  const JsonValue& operator[](const std::string& key) const;
  const JsonValue& operator[](std::size_t index) const;
  bool Has(const std::string& key) const;
  std::vector<std::string> Keys() const;
};

// Parses a whole document (white space around it allowed); empty on any error.
std::optional<JsonValue> ParseJson(const std::string& text, std::string* error = nullptr);

}  // namespace molvex
