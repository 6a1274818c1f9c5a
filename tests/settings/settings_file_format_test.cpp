/*
 * Checks both directions of the settings file text: ParseSettingsFile from bytes to contents, and
 * FormatSettingsFile back to bytes. The file is seven key lines, seven number lines and then a
 * name, a score and a row count for each high score row. A refused file gives one error with its
 * line, while a loaded one may still carry notes about odd lines. Many inputs are the default file
 * with one line changed, and several tests format what they parsed, so a save that could not be
 * loaded again would show.
 */
#include "settings/settings_file_format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numbered.h"
#include "support/files.h"

namespace molvex {
namespace {

using test::kDefaultSettingsFile;

// The default file with its line number `line` (1-based) replaced by text.
std::string DefaultWithLine(int line, const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < kDefaultSettingsFile.size()) {
    const std::size_t end = kDefaultSettingsFile.find("\r\n", start);
    lines.push_back(kDefaultSettingsFile.substr(start, end - start));
    // Relies on the default text ending its last line with \r\n too, so that each step lands just
    // past a line end and the loop stops at the size of the text.
    start = end + 2;
  }
  Numbered(lines, line) = text;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Everything one parse gives back. The error has a meaning only when ok is false; notes are
// checked on files that load.
struct Parsed {
  bool ok = false;
  SettingsFileContents contents;
  SettingsFileProblem error;
  std::vector<SettingsFileProblem> notes;
};

Parsed Parse(const std::string& bytes) {
  Parsed parsed;
  parsed.ok = ParseSettingsFile(bytes, parsed.contents, parsed.error, parsed.notes);
  return parsed;
}

TEST(SettingsFileFormat, DefaultFileIsTheFourteenDocumentedLines) {
  EXPECT_EQ(FormatDefaultSettingsFile(), kDefaultSettingsFile);
}

TEST(SettingsFileFormat, FourteenLineFileLoadsWithEmptyTables) {
  const Parsed parsed = Parse(kDefaultSettingsFile);
  ASSERT_TRUE(parsed.ok) << parsed.error.text;
  EXPECT_TRUE(parsed.notes.empty());
  const KeyBindings& keys = parsed.contents.keyBindings;
  EXPECT_EQ(std::string({char(keys.moveLeft), char(keys.moveRight),
                         char(keys.rotateCounterClockwise), char(keys.rotateClockwise),
                         char(keys.quickDrop), char(keys.slowDrop), char(keys.toggleNext)}),
            "jlkx ,n");
  const Settings& s = parsed.contents.settings;
  EXPECT_EQ(s.gameType, 0);
  EXPECT_EQ(s.backgroundPattern, 3);
  EXPECT_EQ(s.lockDelay, 40);
  EXPECT_EQ(s.soundOn, 1);
  EXPECT_EQ(s.pieceType, 0);
  // With nothing after the fourteenth line, the table rows stay default entries and are not
  // refused as missing.
  for (const HighScoreEntry& row : parsed.contents.highScores.rows) {
    EXPECT_EQ(row, HighScoreEntry{});
  }
}

// Each key and setting differs from its default, so a value that the save or the load fails to
// carry over shows up as the default.
SettingsFileContents OddContents() {
  SettingsFileContents contents;
  KeyBindings& keys = contents.keyBindings;
  keys.moveLeft = '\t';
  keys.moveRight = '\b';
  keys.rotateCounterClockwise = '[';
  keys.rotateClockwise = '}';
  keys.quickDrop = '0';
  keys.slowDrop = ' ';
  keys.toggleNext = 'Q';
  Settings& s = contents.settings;
  s.gameType = 1;
  s.pieceType = 1;
  s.pieceColours = 5;
  s.backgroundType = 1;
  s.backgroundPattern = 0;
  s.lockDelay = 50;
  s.soundOn = 0;
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    HighScoreEntry& entry = contents.highScores.Row(row);
    // Row 1 has 21 characters, with leading, doubled and trailing spaces that must survive. The
    // others get as many characters as their row number, so row 2 is "##" and row 20 reaches the
    // limit.
    entry.name = row == 1 ? "  spaced  out  name  "
                          : std::string(static_cast<std::size_t>(row % 21), char('!' + row));
    entry.score = 300000 - row * 997;
    entry.lines = row * 13;
  }
  contents.highScores.Row(20).name = "....................";
  return contents;
}

TEST(SettingsFileFormat, SavedFileLoadsBackExactly) {
  const SettingsFileContents original = OddContents();
  const std::string bytes = FormatSettingsFile(original);

  std::size_t lineEnds = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2)) {
    ++lineEnds;
  }
  // 14 lines of keys and settings, plus 3 lines for each of the 20 rows.
  EXPECT_EQ(lineEnds, 74u);
  EXPECT_EQ(bytes.substr(0, 6), "\t\r\n\b\r\n");

  const Parsed parsed = Parse(bytes);
  ASSERT_TRUE(parsed.ok) << parsed.error.line << ": " << parsed.error.text;
  for (int slot = 0; slot < KeyBindings::kCount; ++slot) {
    EXPECT_EQ(parsed.contents.keyBindings.Slot(slot), original.keyBindings.Slot(slot)) << slot;
  }
  const Settings& s = parsed.contents.settings;
  EXPECT_EQ(s.pieceColours, 5);
  EXPECT_EQ(s.lockDelay, 50);
  EXPECT_EQ(s.soundOn, 0);
  EXPECT_EQ(s.gameType, 1);
  EXPECT_EQ(s.pieceType, 1);
  EXPECT_EQ(s.backgroundType, 1);
  EXPECT_EQ(s.backgroundPattern, 0);
  // The 21-character name is saved as its first 20.
  SettingsFileContents expected = original;
  expected.highScores.Row(1).name = expected.highScores.Row(1).name.substr(0, 20);
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    EXPECT_EQ(parsed.contents.highScores.Row(row), expected.highScores.Row(row)) << row;
  }
  // Saving what was loaded has to give the same bytes, so repeated loads and saves do not drift.
  EXPECT_EQ(FormatSettingsFile(parsed.contents), bytes);
}

// FormatSettingsFile has to mend contents that would not load back as they are: a key that cannot
// be bound is written as that key's default, here j, n and the comma.
TEST(SettingsFileFormat, SaveWritesOnlyWhatLoadsAgain) {
  SettingsFileContents contents;
  contents.keyBindings.moveLeft = 27;  // Esc
  contents.keyBindings.toggleNext = '\r';
  contents.keyBindings.slowDrop = 126;  // "~"
  // The literal is split after \x01 because the d, e and f that follow would be read as more hex
  // digits.
  contents.highScores.Row(3).name =
      "a\r\nb~c\x01"
      "defghijklmnopqrstuvwxyz";
  // Line ends are taken out of the name before the cut to 20: 5 bytes up to \x01, then the 15
  // letters from d to r.
  const std::string bytes = FormatSettingsFile(contents);
  EXPECT_EQ(bytes.substr(0, 3), "j\r\n");

  const Parsed parsed = Parse(bytes);
  ASSERT_TRUE(parsed.ok) << parsed.error.text;
  EXPECT_EQ(parsed.contents.keyBindings.toggleNext, 'n');
  EXPECT_EQ(parsed.contents.keyBindings.slowDrop, ',');
  // Line ends cannot stay in a name; every other byte does.
  EXPECT_EQ(parsed.contents.highScores.Row(3).name,
            "ab~c\x01"
            "defghijklmnopqr");
}

// Bytes an older game could write, which this one never does: the file
// loads, each odd line gets a note naming it, and the next save gives the
// same bytes back, bar the key that could not be bound and the ^Z.
TEST(SettingsFileFormat, FilesAnOlderGameCouldWriteLoadWithANote) {
  std::string full = kDefaultSettingsFile;
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    full += "Row" + std::to_string(row) + "\r\n" + std::to_string(100 - row) + "\r\n7\r\n";
  }
  // Swaps the text of one line and leaves its line end alone. The new text may itself be a \r or
  // \n, which makes a key line holding byte 13 or 10.
  const auto withLine = [&full](int line, const std::string& text) {
    std::size_t start = 0;
    for (int l = 1; l < line; ++l) start = full.find("\r\n", start) + 2;
    const std::size_t end = full.find("\r\n", start);
    return full.substr(0, start) + text + full.substr(end);
  };
  struct Case {
    const char* what;
    std::string bytes;
    int noteLine;  // 0: no note
    const char* mentions;
    std::string saved;
  };
  // Names keep their odd bytes, so the save equals the input; a key that cannot be bound falls
  // back to its default, so the save equals the plain full file. A key line holding byte 10 or 13
  // counts as that key, not as an empty line, which would be refused. A ^Z at the very end is
  // dropped without a note.
  const Case cases[] = {
      {"a Tab in a name", withLine(15, "Ann\tLee"), 15, "byte 9", withLine(15, "Ann\tLee")},
      {"\"~\" in a name", withLine(18, "~Bo~"), 18, "byte 126 (", withLine(18, "~Bo~")},
      {"code-page letters in a name", withLine(45, "Ren\xe9 \xc8ve"), 45, "bytes 233 and 200",
       withLine(45, "Ren\xe9 \xc8ve")},
      {"a ^Z inside a name", withLine(72, "Z\x1a"), 72, "byte 26", withLine(72, "Z\x1a")},
      {"Esc as Quick Drop", withLine(5, "\x1b"), 5, "27", full},
      {"a high byte as Toggle Next", withLine(7, "\xff"), 7, "255", full},
      {"byte 10 as Move Right", withLine(2, "\n"), 2, "byte 10,", full},
      {"byte 13 as Slow Drop", withLine(6, "\r"), 6, "byte 13,", full},
      {"a final ^Z", full + "\x1a", 0, "", full},
      {"a final ^Z after a number", full.substr(0, full.size() - 2) + "\x1a", 0, "", full},
      {"a final ^Z after 14 lines", kDefaultSettingsFile + "\x1a", 0, "", FormatSettingsFile({})},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.bytes);
    ASSERT_TRUE(parsed.ok) << c.what << ": line " << parsed.error.line << ": " << parsed.error.text;
    if (c.noteLine == 0) {
      EXPECT_TRUE(parsed.notes.empty()) << c.what;
    } else {
      // Two odd bytes in one name still make a single note. An assert, because notes[0] is read
      // next.
      ASSERT_EQ(parsed.notes.size(), 1u) << c.what;
      EXPECT_EQ(parsed.notes[0].line, c.noteLine) << c.what;
      EXPECT_NE(parsed.notes[0].text.find(c.mentions), std::string::npos)
          << c.what << ": " << parsed.notes[0].text;
    }
    EXPECT_EQ(FormatSettingsFile(parsed.contents), c.saved) << c.what;
  }
  // "~" is named as what it is, not as an unprintable byte.
  EXPECT_NE(Parse(withLine(18, "~")).notes[0].text.find("\"~\""), std::string::npos);
}

struct LoadCase {
  const char* what;
  std::string bytes;
  // Check on the loaded contents.
  bool (*check)(const SettingsFileContents&);
};

TEST(SettingsFileFormat, OddFilesThatLoad) {
  const std::string row = "Ann\r\n120\r\n4\r\n";
  const LoadCase cases[] = {
      {"blanks and tabs before a number", DefaultWithLine(13, "  \t 25"),
       [](const SettingsFileContents& c) { return c.settings.lockDelay == 25; }},
      {"text after a number", DefaultWithLine(13, "33 hundredths"),
       [](const SettingsFileContents& c) { return c.settings.lockDelay == 33; }},
      {"a key line keeps its first byte only", DefaultWithLine(1, "qwerty"),
       [](const SettingsFileContents& c) { return c.keyBindings.moveLeft == 'q'; }},
      {"a single space is the space bar", DefaultWithLine(1, " "),
       [](const SettingsFileContents& c) { return c.keyBindings.moveLeft == ' '; }},
      {"game type 1 is the Extended game", DefaultWithLine(8, "1"),
       [](const SettingsFileContents& c) { return c.settings.gameType == 1; }},
      {"a long name is cut to 20",
       kDefaultSettingsFile + "abcdefghijklmnopqrstuvwxyz\r\n5\r\n6\r\n",
       [](const SettingsFileContents& c) {
         // The six letters past the limit go with their line; left for the next read, they would
         // stand where the score is expected.
         return c.highScores.Row(1).name == "abcdefghijklmnopqrst" &&
                c.highScores.Row(1).score == 5 && c.highScores.Row(1).lines == 6;
       }},
      {"line feeds alone end lines", "j\nl\nk\nx\n \n,\nn\n1\n1\n2\n1\n0\n7\n0\nBo\n9\n3\n",
       [](const SettingsFileContents& c) {
         return c.settings.pieceColours == 2 && c.settings.lockDelay == 7 &&
                c.highScores.Row(1).name == "Bo" && c.highScores.Row(1).lines == 3;
       }},
      {"a number may sit after empty lines", DefaultWithLine(14, "") + "\r\n1\r\n" + row,
       [](const SettingsFileContents& c) {
         return c.settings.soundOn == 1 && c.highScores.Row(1).name == "Ann";
       }},
      {"a file ending inside a row", kDefaultSettingsFile + row + "Cy\r\n77",
       [](const SettingsFileContents& c) {
         // A row cut short keeps what was read: the missing count is 0 and the next row stays
         // empty.
         return c.highScores.Row(2).name == "Cy" && c.highScores.Row(2).score == 77 &&
                c.highScores.Row(2).lines == 0 && c.highScores.Row(3) == HighScoreEntry{};
       }},
      {"the widest scores and row counts", kDefaultSettingsFile + "x\r\n-9999999\r\n99999\r\n",
       [](const SettingsFileContents& c) {
         // The last values in range: a score of 10000000 or a count of -100000 is refused.
         return c.highScores.Row(1).score == -9999999 && c.highScores.Row(1).lines == 99999;
       }},
      {"no final line end", kDefaultSettingsFile.substr(0, kDefaultSettingsFile.size() - 2),
       [](const SettingsFileContents& c) { return c.settings.soundOn == 1; }},
  };
  for (const LoadCase& c : cases) {
    const Parsed parsed = Parse(c.bytes);
    ASSERT_TRUE(parsed.ok) << c.what << ": line " << parsed.error.line << ": " << parsed.error.text;
    EXPECT_TRUE(c.check(parsed.contents)) << c.what;
  }
}

// The parser accepts values just outside the useful ones: game type may be -1..2, though -1 and 2
// stand for no game. Such a value is not an error; it is replaced by the default and noted.
TEST(SettingsFileFormat, AcceptedValuesNoScreenKnowsTakeTheirDefaults) {
  struct Case {
    int line;
    const char* value;
  };
  const Case cases[] = {{8, "-1"}, {8, "2"}, {10, "16"}, {12, "4"}, {13, "61"}, {14, "-1"}};
  for (const Case& c : cases) {
    const Parsed parsed = Parse(DefaultWithLine(c.line, c.value));
    ASSERT_TRUE(parsed.ok) << c.line << ": " << parsed.error.text;
    ASSERT_EQ(parsed.notes.size(), 1u);
    EXPECT_EQ(parsed.notes[0].line, c.line);
    // A save also writes the table rows, so just the first fourteen lines are compared.
    EXPECT_EQ(FormatSettingsFile(parsed.contents).substr(0, kDefaultSettingsFile.size()),
              kDefaultSettingsFile);
  }
}

struct ErrorCase {
  const char* what;
  std::string bytes;
  int line;
  const char* mentions;
};

TEST(SettingsFileFormat, BadFilesNameTheLineAndTheProblem) {
  // The length is given because the bytes include a zero, where a plain literal would end.
  const std::string binary("j\r\nl\r\n\xff\xfe\x00\x01\r\n", 12);
  const ErrorCase cases[] = {
      {"letters in a number line", DefaultWithLine(9, "abc"), 9, "\"abc\""},
      {"digits then letters", DefaultWithLine(13, "4o"), 13, "number"},
      {"a lone minus sign", DefaultWithLine(10, "-"), 10, "number"},
      {"game type below the range", DefaultWithLine(8, "-2"), 8, "-1..2"},
      {"piece colours above the range", DefaultWithLine(10, "17"), 10, "-1..16"},
      {"lock delay above the range", DefaultWithLine(13, "62"), 13, "-1..61"},
      {"a huge number", DefaultWithLine(13, "99999999999999999999999"), 13, "range"},
      {"score above the range", kDefaultSettingsFile + "A\r\n10000000\r\n0\r\n", 16, "score"},
      {"row count below the range", kDefaultSettingsFile + "A\r\n0\r\n-100000\r\n", 17,
       "row count"},
      {"an empty key line", DefaultWithLine(3, ""), 3, "empty"},
      {"key lines missing", "j\r\nl\r\n", 3, "ends"},
      {"an empty file", "", 1, "ends"},
      {"a file that ends after a key it cannot bind", binary, 4, "ends"},
      {"settings lines missing", kDefaultSettingsFile.substr(0, 30), 11, "Background Type"},
  };
  for (const ErrorCase& c : cases) {
    const Parsed parsed = Parse(c.bytes);
    ASSERT_FALSE(parsed.ok) << c.what;
    EXPECT_EQ(parsed.error.line, c.line) << c.what << ": " << parsed.error.text;
    EXPECT_NE(parsed.error.text.find(c.mentions), std::string::npos)
        << c.what << ": " << parsed.error.text;
  }
}

// No result is predicted for a damaged file: it either gives a usable error or loads into contents
// that can be saved and loaded again.
TEST(SettingsFileFormat, DamagedFilesNeverCrashAndWhatLoadsSavesAndLoadsAgain) {
  const std::string good = FormatSettingsFile(OddContents());
  // The fixed seed, used with % and not with a distribution, gives the same damage under each
  // standard library, so a failing round can be repeated.
  std::mt19937 random(20240601);
  int loaded = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    const int damage = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < damage; ++i) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0:
          bytes[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          bytes.erase(at, 1 + random() % 8);
          break;
        default:
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<char>(random() % 256));
      }
      // On an empty string the next random() % bytes.size() would divide by zero.
      if (bytes.empty()) bytes.push_back('x');
    }
    const Parsed parsed = Parse(bytes);
    if (!parsed.ok) {
      EXPECT_GE(parsed.error.line, 1);
      EXPECT_FALSE(parsed.error.text.empty());
      continue;
    }
    ++loaded;
    const Parsed again = Parse(FormatSettingsFile(parsed.contents));
    ASSERT_TRUE(again.ok) << again.error.line << ": " << again.error.text;
  }
  // Both kinds of outcome were exercised.
  EXPECT_GT(loaded, 100);
  EXPECT_LT(loaded, 2900);
}

}  // namespace
}  // namespace molvex
