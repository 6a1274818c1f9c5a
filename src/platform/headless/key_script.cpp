/*
 * Turns script text into timed keystrokes in one pass from left to right. The entry function
 * refuses oversized input, then a parser walks the tokens: a quoted text, or a bare word that
 * either moves the script clock or becomes the bytes of one key. The clock is kept in the result
 * itself, so each key is stamped with the time reached so far and the list comes out in time
 * order. The first bad token ends the pass with an error.
 */
#include "platform/headless/key_script.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "platform/headless/run_limits.h"
#include "platform/keys.h"

namespace molvex {
namespace {

struct NamedKey {
  std::string_view name;
  bool extended;
  uint8_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Esc", false, kKeyEsc},        {"Enter", false, kKeyEnter}, {"Space", false, kKeySpace},
    {"Bksp", false, kKeyBackspace}, {"Tab", false, kKeyTab},     {"Up", true, kScanUp},
    {"Down", true, kScanDown},      {"Left", true, kScanLeft},   {"Right", true, kScanRight},
    {"Home", true, kScanHome},      {"End", true, kScanEnd},     {"PgUp", true, kScanPgUp},
    {"PgDn", true, kScanPgDn},      {"Ins", true, kScanIns},     {"Del", true, kScanDel},
};

// The cast keeps bytes above 127 from reaching isspace as negative values, which it does not
// accept.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Fifteen digits never overflow; a caller with a limit of its own says it.
constexpr uint64_t kNoLimit = UINT64_MAX;

// A run of decimal digits no larger than limit; nothing else allowed.
std::optional<uint64_t> ParseNumber(std::string_view digits, uint64_t limit) {
  // Leading zeros count towards the length, so sixteen zeros are refused.
  if (digits.empty() || digits.size() > 15) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > limit) return std::nullopt;
  return value;
}

std::vector<uint8_t> Extended(uint8_t scanCode) { return {kKeyExtended, scanCode}; }

// The bytes of one key token, or nothing when the token names no key.
std::optional<std::vector<uint8_t>> KeyOfToken(std::string_view token) {
  // Names must match whole and in the same case: "Esc" is a key, "esc" is not.
  for (const NamedKey& key : kNamedKeys) {
    if (token != key.name) continue;
    if (key.extended) return Extended(key.code);
    return std::vector<uint8_t>{key.code};
  }
  if (token.size() == 5 && token.substr(0, 4) == "Alt+" &&
      std::isalpha(static_cast<unsigned char>(token[4]))) {
    return Extended(ScanCodeOfLetter(token[4]));
  }
  // Kp5 types the single byte '5', just as the text "5" does.
  if (token.size() == 3 && token.substr(0, 2) == "Kp" && token[2] >= '0' && token[2] <= '9') {
    return std::vector<uint8_t>{static_cast<uint8_t>(token[2])};
  }
  // F1 gives kScanF1 and F10 gives kScanF1 + 9. The test on token[1] refuses F01, which
  // ParseNumber would read as 1; F11 exceeds the limit and falls through to the end as no key.
  if (token.size() >= 2 && token[0] == 'F' && token[1] != '0') {
    if (auto number = ParseNumber(token.substr(1), 10); number && *number >= 1) {
      return Extended(static_cast<uint8_t>(kScanF1 + *number - 1));
    }
  }
  if (token.size() >= 2 && token[0] == '#') {
    if (auto byte = ParseNumber(token.substr(1), 255)) {
      return std::vector<uint8_t>{static_cast<uint8_t>(*byte)};
    }
  }
  return std::nullopt;
}

// Good for one Run, since position, clock and result carry on from where they stand. The script is
// held by reference and must outlive the parser.
class Parser {
 public:
  Parser(const std::string& script, uint64_t startMicros) : script(script) {
    result.endMicros = startMicros;
  }

  KeyScriptResult Run() {
    // When SkipBlanks returns true, pos is on a non-blank character, so script[pos] is in range
    // and ParseWord never sees an empty token.
    while (SkipBlanks()) {
      ++tokenNumber;
      const bool good = script[pos] == '"' ? ParseText() : ParseWord();
      if (!good) {
        result.ok = false;
        // Keys from the good tokens before the bad one go too, so a caller gets the whole script
        // or nothing.
        result.keys.clear();
        break;
      }
    }
    return result;
  }

 private:
  bool SkipBlanks() {
    while (pos < script.size() && IsBlank(script[pos])) ++pos;
    return pos < script.size();
  }

  // Returns false so that a parse method can record the error and give up in one statement.
  bool Fail(std::string_view token, const std::string& why) {
    result.error = "key script token " + std::to_string(tokenNumber) + " \"" + std::string(token) +
                   "\": " + why;
    return false;
  }

  void Type(std::vector<uint8_t> bytes) {
    result.keys.push_back(ScriptedKey{result.endMicros, std::move(bytes)});
  }

  bool ParseWord() {
    const std::size_t start = pos;
    while (pos < script.size() && !IsBlank(script[pos])) ++pos;
    const std::string_view token = std::string_view(script).substr(start, pos - start);
    if (token[0] == '+') {
      auto ms = ParseNumber(token.substr(1), kNoLimit);
      if (!ms) return Fail(token, "expected +N with N a number of milliseconds");
      if (*ms > kMaxRunMs) {
        return Fail(token, "a wait is at most " + std::to_string(kMaxRunMs) + " ms (a day)");
      }
      // Capped in total, so the script clock can never wrap and type a later
      // key before an earlier one.
      if (*ms > kMaxRunMs - waitedMs) {
        return Fail(token, "the script's waits add up to more than " + std::to_string(kMaxRunMs) +
                               " ms (a day)");
      }
      // The checks above keep waitedMs at or below kMaxRunMs, so the subtraction there cannot
      // wrap. After +500 and +250, waitedMs is 750 and the clock stands 750000 microseconds past
      // its start.
      waitedMs += *ms;
      result.endMicros += *ms * 1000;
      return true;
    }
    auto bytes = KeyOfToken(token);
    if (!bytes) {
      if (token[0] == '#') return Fail(token, "expected #N with N a byte value 0..255");
      return Fail(token, "unknown key name");
    }
    Type(std::move(*bytes));
    return true;
  }

  // "text": each character its own key; \" and \\ stand for " and \.
  bool ParseText() {
    // start stays on the opening quote, so error messages show the token as it was written.
    const std::size_t start = pos++;
    std::vector<uint8_t> text;
    while (pos < script.size() && script[pos] != '"') {
      char c = script[pos++];
      if (c == '\\') {
        // The end of the script is tested first, because a backslash may be its last character.
        if (pos >= script.size() || (script[pos] != '"' && script[pos] != '\\')) {
          return Fail(std::string_view(script).substr(start, pos - start),
                      "only \\\" and \\\\ may follow a backslash in a text");
        }
        c = script[pos++];
      }
      text.push_back(static_cast<uint8_t>(c));
    }
    if (pos >= script.size()) {
      return Fail(std::string_view(script).substr(start), "text has no closing quote");
    }
    ++pos;
    // Refuses "ab"Enter without a blank between; the extra character in the quoted token shows
    // where it went wrong.
    if (pos < script.size() && !IsBlank(script[pos])) {
      return Fail(std::string_view(script).substr(start, pos - start + 1),
                  "a text must be followed by white space");
    }
    // All characters share one clock time and keep their order. An empty text is valid and types
    // nothing.
    for (uint8_t c : text) Type({c});
    return true;
  }

  const std::string& script;
  std::size_t pos = 0;
  int tokenNumber = 0;
  uint64_t waitedMs = 0;
  KeyScriptResult result;
};

}  // namespace

KeyScriptResult ParseKeyScript(const std::string& script, uint64_t startMicros) {
  if (script.size() > kMaxScriptBytes) {
    KeyScriptResult refused;
    refused.ok = false;
    refused.error = "the key script holds " + std::to_string(script.size()) +
                    " bytes; a script holds at most " + std::to_string(kMaxScriptBytes) +
                    " (1 MiB)";
    // The clock is handed back unmoved, as no token was read.
    refused.endMicros = startMicros;
    return refused;
  }
  return Parser(script, startMicros).Run();
}

}  // namespace molvex
