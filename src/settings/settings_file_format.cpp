#include "settings/settings_file_format.h"

#include <cstdint>
#include <string>
#include <vector>

#include "settings/bindable_keys.h"
#include "settings/high_score_rules.h"
#include "settings/settings_file_fields.h"

namespace molvex {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr char kDosEndOfFile = 26;

bool IsBlank(uint8_t code) { return code <= 32; }

// Walks the bytes the way the file was always read: a key takes the first
// byte of its line, a name the rest of its line, and a number skips any
// blanks (line ends included) before it, then the rest of its line.
class FileReader {
 public:
  explicit FileReader(const std::string& bytes) : bytes(bytes) {}

  bool AtEnd() const { return position >= bytes.size(); }
  int Line() const { return line; }
  uint8_t Peek() const { return static_cast<uint8_t>(bytes[position]); }
  void SkipByte() { ++position; }
  bool AtLineEnd() const { return !AtEnd() && (Peek() == '\r' || Peek() == '\n'); }

  void SkipRestOfLine() {
    while (!AtEnd() && !AtLineEnd()) ++position;
    SkipLineEnd();
  }

  // An older game wrote whatever key was bound, so a key line can hold byte
  // 10 or 13 itself, followed by the line's own CR LF.
  bool AtLineEndByteAsKey() const {
    return AtLineEnd() && bytes.compare(position + 1, 2, "\r\n") == 0;
  }

  // The line's text up to its end, at most limit bytes; the rest is skipped.
  std::string TakeLine(std::size_t limit) {
    std::string text;
    while (!AtEnd() && !AtLineEnd() && text.size() < limit) text += bytes[position++];
    SkipRestOfLine();
    return text;
  }

  // Skips blanks; false when the file ends first.
  bool SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) {
      if (AtLineEnd()) {
        SkipLineEnd();
      } else {
        ++position;
      }
    }
    return !AtEnd();
  }

  std::string TakeToken() {
    std::string token;
    while (!AtEnd() && !IsBlank(Peek())) token += bytes[position++];
    return token;
  }

 private:
  // CR LF, LF and a lone CR each end a line.
  void SkipLineEnd() {
    if (AtEnd()) return;
    if (Peek() == '\r') {
      ++position;
      if (!AtEnd() && Peek() == '\n') ++position;
    } else if (Peek() == '\n') {
      ++position;
    }
    ++line;
  }

  const std::string& bytes;
  std::size_t position = 0;
  int line = 1;
};

bool ParseInteger(const std::string& token, int64_t& value) {
  std::size_t i = 0;
  const bool negative = token[0] == '-';
  if (token[0] == '-' || token[0] == '+') i = 1;
  if (i == token.size()) return false;
  int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    // Anything this large is out of every range; stop growing it.
    if (magnitude < 1000000000000) magnitude = magnitude * 10 + (token[i] - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

// A token as it can be shown in a message: control and high bytes escaped,
// long tokens cut.
std::string Printable(const std::string& token) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < token.size() && i < 24; ++i) {
    const auto code = static_cast<uint8_t>(token[i]);
    if (code >= 32 && code < 127) {
      text += static_cast<char>(code);
    } else {
      text += "\\x";
      text += kHex[code >> 4];
      text += kHex[code & 15];
    }
  }
  if (token.size() > 24) text += "...";
  return text;
}

// "byte 9" or "bytes 9, 200 and 233": each byte outside the name characters
// once, in the order met; empty when there is none.
std::string OddNameBytes(const std::string& name) {
  std::vector<int> codes;
  for (char c : name) {
    const auto code = static_cast<uint8_t>(c);
    if (IsNameCharacter(code)) continue;
    bool seen = false;
    for (int known : codes) seen = seen || known == code;
    if (!seen) codes.push_back(code);
  }
  if (codes.empty()) return "";
  std::string text = codes.size() == 1 ? "byte " : "bytes ";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) text += i + 1 == codes.size() ? " and " : ", ";
    text += std::to_string(codes[i]);
    if (codes[i] == '\t') text += " (Tab)";
    if (codes[i] > 32 && codes[i] < 127)
      text += std::string(" (\"") + static_cast<char>(codes[i]) + "\")";
  }
  return text;
}

std::string RangeText(int64_t low, int64_t high) {
  return std::to_string(low) + ".." + std::to_string(high);
}

class ContentsParser {
 public:
  ContentsParser(const std::string& bytes, SettingsFileContents& contents,
                 SettingsFileProblem& error, std::vector<SettingsFileProblem>& notes)
      : reader(bytes), contents(contents), error(error), notes(notes) {}

  bool Parse() {
    for (int slot = 0; slot < KeyBindings::kCount; ++slot) {
      if (!ReadKey(slot)) return false;
    }
    for (const SettingsFileField& field : kSettingsFileFields) {
      if (!ReadSetting(field)) return false;
    }
    for (int row = 1; row <= HighScoreTable::kRows; ++row) {
      if (!ReadRow(contents.highScores.Row(row))) return false;
    }
    return true;
  }

 private:
  bool Fail(int line, std::string text) {
    error.line = line;
    error.text = std::move(text);
    return false;
  }

  bool ReadKey(int slot) {
    const std::string action = kPlayActionNames[static_cast<std::size_t>(slot)];
    if (reader.AtEnd()) return Fail(reader.Line(), "the file ends before the key for " + action);
    if (reader.AtLineEnd() && !reader.AtLineEndByteAsKey()) {
      return Fail(reader.Line(), "the key line for " + action + " is empty");
    }
    const uint8_t code = reader.Peek();
    if (reader.AtLineEndByteAsKey()) reader.SkipByte();
    if (IsBindableKey(code)) {
      contents.keyBindings.Slot(slot) = code;
    } else {
      // Older files could bind any key; this one keeps its default.
      notes.push_back({reader.Line(), "the key for " + action + " is byte " + std::to_string(code) +
                                          ", which cannot be bound to a play action; using \"" +
                                          KeyLabel(contents.keyBindings.Slot(slot)) +
                                          "\" instead"});
    }
    reader.SkipRestOfLine();
    return true;
  }

  // Reads one number. At the end of the file: false with present cleared.
  bool ReadNumber(const std::string& what, int64_t low, int64_t high, int64_t& value, bool& present,
                  int& line) {
    present = reader.SkipBlanks();
    line = reader.Line();
    if (!present) return true;
    const std::string token = reader.TakeToken();
    reader.SkipRestOfLine();
    if (!ParseInteger(token, value)) {
      return Fail(line,
                  what + " should be a number, but the line holds \"" + Printable(token) + "\"");
    }
    if (value < low || value > high) {
      return Fail(line, what + " is " + std::to_string(value) + ", outside the range " +
                            RangeText(low, high));
    }
    return true;
  }

  bool ReadSetting(const SettingsFileField& field) {
    int64_t value = 0;
    bool present = false;
    int line = 0;
    if (!ReadNumber(field.label, field.acceptedLow, field.acceptedHigh, value, present, line)) {
      return false;
    }
    if (!present) return Fail(line, std::string("the file ends before ") + field.label);
    if (value < field.producedLow || value > field.producedHigh) {
      // Accepted, but no screen knows what to do with it: keep the default.
      notes.push_back({line, std::string(field.label) + " " + std::to_string(value) +
                                 " is not a value this program sets; using " +
                                 std::to_string(contents.settings.*field.field) + " instead"});
      return true;
    }
    contents.settings.*field.field = static_cast<int8_t>(value);
    return true;
  }

  bool ReadRow(HighScoreEntry& entry) {
    const int nameLine = reader.Line();
    entry.name = reader.AtEnd() ? std::string() : reader.TakeLine(kNameLength);
    const std::string odd = OddNameBytes(entry.name);
    if (!odd.empty()) {
      // Older files could hold any byte in a name: it stays, and is saved as
      // it was read.
      notes.push_back({nameLine, "the name \"" + Printable(entry.name) + "\" holds " + odd +
                                     ", which a name typed here never holds; the Top Ten shows "
                                     "it as \"" +
                                     std::string(1, kNamePlaceholder) +
                                     "\" and the file keeps it as it is"});
    }
    return ReadRowNumber("a top-ten score", kScoreLimitInFile, entry.score) &&
           ReadRowNumber("a top-ten row count", kLinesLimitInFile, entry.lines);
  }

  bool ReadRowNumber(const char* what, int32_t limit, int32_t& target) {
    int64_t value = 0;
    bool present = false;
    int line = 0;
    if (!ReadNumber(what, -limit, limit, value, present, line)) return false;
    // A file that ends early leaves the rest of the table empty.
    target = present ? static_cast<int32_t>(value) : 0;
    return true;
  }

  FileReader reader;
  SettingsFileContents& contents;
  SettingsFileProblem& error;
  std::vector<SettingsFileProblem>& notes;
};

void AppendKeysAndSettings(const SettingsFileContents& contents, std::string& out) {
  const KeyBindings defaults;
  for (int slot = 0; slot < KeyBindings::kCount; ++slot) {
    uint8_t code = contents.keyBindings.Slot(slot);
    if (!IsBindableKey(code)) code = defaults.Slot(slot);
    out += static_cast<char>(code);
    out += kLineEnd;
  }
  for (const SettingsFileField& field : kSettingsFileFields) {
    out += std::to_string(contents.settings.*field.field);
    out += kLineEnd;
  }
}

// A name keeps every byte it holds, including those a loaded file brought
// that typing cannot; only a line end could break the file, and none can get
// into a name.
std::string FileName(const std::string& name) {
  std::string text;
  for (char c : name) {
    if (text.size() == kNameLength) break;
    if (c != '\r' && c != '\n') text += c;
  }
  return text;
}

}  // namespace

std::string FormatSettingsFile(const SettingsFileContents& contents) {
  std::string out;
  AppendKeysAndSettings(contents, out);
  for (const HighScoreEntry& entry : contents.highScores.rows) {
    out += FileName(entry.name);
    out += kLineEnd;
    out += std::to_string(entry.score);
    out += kLineEnd;
    out += std::to_string(entry.lines);
    out += kLineEnd;
  }
  return out;
}

std::string FormatDefaultSettingsFile() {
  std::string out;
  AppendKeysAndSettings(SettingsFileContents{}, out);
  return out;
}

bool ParseSettingsFile(const std::string& bytes, SettingsFileContents& contents,
                       SettingsFileProblem& error, std::vector<SettingsFileProblem>& notes) {
  contents = SettingsFileContents{};
  // Files written under DOS may end with its end-of-file mark, ^Z.
  const bool dosEnd = !bytes.empty() && bytes.back() == kDosEndOfFile;
  return ContentsParser(dosEnd ? bytes.substr(0, bytes.size() - 1) : bytes, contents, error, notes)
      .Parse();
}

}  // namespace molvex
