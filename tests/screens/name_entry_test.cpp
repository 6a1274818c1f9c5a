#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "render/palette.h"
#include "screens/new_high_score.h"
#include "screens/screen_steps.h"
#include "settings/high_score_rules.h"
#include "settings/high_score_table.h"

namespace molvex {
namespace {

// A game that ended with this score and row count, then the name keys, Enter
// and a key to leave the table. Returns whether it all ran to the end.
bool EndGame(TestProgram& t, int32_t score, int16_t lines, const std::string& keys) {
  t.program.game.score = score;
  t.program.game.lines = lines;
  // Keys waiting when the screen opens are thrown away: type after that.
  t.QueueScript("+500 " + keys + " +500 Enter +500 Space");
  return t.RunFor(60000, InsertHighScore);
}

// Each character as its own key, 20 ms apart, so the keyboard buffer keeps up.
std::string Typed(const std::string& text) {
  std::string keys;
  for (char c : text) keys.append("\"").append(1, c).append("\" +20 ");
  return keys;
}

struct NameCase {
  const char* what;
  std::string keys;
  std::string name;
};

TEST(NameEntry, TypedKeysMakeTheName) {
  std::string allBytes;
  for (int code = 0; code <= 255; ++code) {
    // Enter would end the name; the rest are typed in order, a few at a time
    // so none is dropped from the keyboard buffer.
    if (code == kKeyEnter) continue;
    allBytes.append("#").append(std::to_string(code)).append(code % 8 ? " " : " +50 ");
  }
  const NameCase cases[] = {
      {"Enter at once", "", ""},
      {"Backspace on nothing", "Bksp Bksp", ""},
      {"Backspace removes the last character", R"("abc" Bksp "d")", "abd"},
      {"25 characters keep 20", Typed("abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrst"},
      {"then Backspace removes the 20th", Typed("abcdefghijklmnopqrstuvwxy") + "Bksp",
       "abcdefghijklmnopqrs"},
      {"underscores and spaces are kept", R"("a_b c_")", "a_b c_"},
      {"the no-key code is never taken", R"("~x~y~")", "xy"},
      {"extended keys are ignored", R"(Up "a" Left F1 Del Alt+B "b")", "ab"},
      {"control codes are ignored", R"(Esc Tab #1 #10 #27 #31 "c")", "c"},
      {"bytes above the printable range are ignored", R"(#127 #128 #200 #255 "d")", "d"},
      // #0 takes #1 with it as an extended key; #8 is a Backspace.
      {"every byte", allBytes, " !\"#$%&'()*+,-./0123"},
  };
  for (const NameCase& c : cases) {
    TestProgram t;
    StartUp(t);
    ASSERT_TRUE(EndGame(t, 1000, 12, c.keys)) << c.what;
    const HighScoreEntry& entry = t.program.highScores.Row(1);
    // The Top Ten that follows shows an empty name as dots, and keeps them.
    EXPECT_EQ(entry.name, c.name.empty() ? std::string(kEmptyNameMark) : c.name) << c.what;
    EXPECT_EQ(entry.score, 1000);
    EXPECT_EQ(entry.lines, 12);
    const std::vector<std::string> lines = FileLines(t.SettingsPath());
    ASSERT_EQ(lines.size(), 74u) << c.what;
    EXPECT_EQ(lines[14], c.name) << c.what;
    EXPECT_EQ(lines[15], "1000");
    EXPECT_EQ(lines[16], "12");
  }
}

// The edit line drawn alone on a clear page, in the rows it occupies.
std::vector<uint8_t> EditLineAlone(const std::string& typed) {
  GraphicsDevice gfx;
  gfx.SetGraphMode();
  gfx.SetTextStyle(TriplexFont, HorizDir, 1);
  gfx.SetTextJustify(CenterText, CenterText);
  gfx.SetUserCharSize(3, 4, 2, 3);
  gfx.SetColor(5);
  gfx.OutTextXY(typed.empty() ? 310 : 316, 170, typed + "_");
  std::vector<uint8_t> pixels;
  for (int y = 158; y <= 200; ++y) {
    for (int x = 139; x <= 483; ++x) pixels.push_back(gfx.PixelAt(0, x, y));
  }
  return pixels;
}

std::vector<uint8_t> EditLineOnPage(const TestProgram& t, int page) {
  std::vector<uint8_t> pixels;
  for (int y = 158; y <= 200; ++y) {
    for (int x = 139; x <= 483; ++x) pixels.push_back(Pixel(t, page, x, y));
  }
  return pixels;
}

// The line is re-centred as it grows and shrinks; every edit must leave just
// the new line on the shown page, and the hidden page the one before it.
TEST(NameEntry, EachEditShowsTheWholeLineAndNothingOfTheOldOne) {
  TestProgram t;
  StartUp(t);
  t.program.game.score = 10;
  struct Edit {
    const char* keys;
    const char* shown;
    const char* hidden;  // the line one edit before, or null if not drawn yet
  };
  const Edit edits[] = {
      {"", "", nullptr},
      {R"("P")", "P", ""},
      {R"("y")", "Py", "P"},
      {R"("j")", "Pyj", "Py"},
      {R"("_")", "Pyj_", "Pyj"},
      {R"("g" "Q")", "Pyj_gQ", "Pyj_g"},
      {"Bksp", "Pyj_g", "Pyj_gQ"},
      {"Bksp Bksp", "Pyj", "Pyj_"},
      {R"("{|}")", "Pyj{|}", "Pyj{|"},
      {"Bksp Bksp Bksp Bksp Bksp Bksp Bksp", "", ""},
      {R"("W")", "W", ""},
  };
  std::vector<ScreenStep> steps;
  for (const Edit& edit : edits) {
    steps.push_back({edit.keys, [&t, edit] {
                       EXPECT_EQ(EditLineOnPage(t, ShownPage(t)), EditLineAlone(edit.shown))
                           << edit.shown;
                       if (edit.hidden) {
                         EXPECT_EQ(EditLineOnPage(t, HiddenPage(t)), EditLineAlone(edit.hidden))
                             << edit.hidden;
                       }
                     }});
  }
  EXPECT_FALSE(RunSteps(t, InsertHighScore, steps, "Enter")) << "the table waits for a key";
  EXPECT_EQ(t.program.highScores.Row(1).name, "W");
}

TEST(NameEntry, KeysTypedBeforeTheScreenAreDiscarded) {
  TestProgram t;
  StartUp(t);
  t.program.game.score = 10;
  t.QueueScript(R"("abc" +500 "de" +100 Enter +100 Space)");
  ASSERT_TRUE(t.RunFor(10000, InsertHighScore));
  EXPECT_EQ(t.program.highScores.Row(1).name, "de");
}

TEST(NameEntry, StartsWithTheFixedColourScheme) {
  TestProgram t;
  StartUp(t);
  t.program.game.schemeIndex = 3;
  ApplyColourScheme(t.program.display, t.program.game.schemeIndex);
  ASSERT_NE(t.gfx.PaletteColour(1), (Rgb{0, 0, 40}));
  t.program.game.score = 10;
  t.QueueScript("+100");
  EXPECT_FALSE(t.RunFor(1000, InsertHighScore));
  EXPECT_EQ(t.program.screen, Screen::Name);
  EXPECT_EQ(t.program.game.schemeIndex, -1);
  EXPECT_EQ(t.gfx.PaletteColour(1), (Rgb{0, 0, 40}));
}

TEST(NameEntry, KeyStormKeepsOnlyPrintableNamesAndTheFileLoads) {
  for (uint32_t seed : {7u, 8u, 9u}) {
    TestProgram t;
    StartUp(t);
    t.program.game.score = static_cast<int32_t>(10 + seed);
    const uint64_t end = QueueKeyStorm(t, 3000, seed, [](uint8_t b) { return b != kKeyEnter; });
    const uint64_t stormMs = (end - t.platform.NowMicros()) / 1000;
    t.QueueScript(
        std::string("+").append(std::to_string(stormMs + 30000)).append(" Enter +500 Space"));
    ASSERT_TRUE(t.RunFor(stormMs + 40000, InsertHighScore));
    EXPECT_GT(t.platform.NowMicros(), end) << "left before the final Enter";
    const std::string name = t.program.highScores.Row(1).name;
    EXPECT_LE(name.size(), 20u);
    for (char c : name) EXPECT_TRUE(IsNameCharacter(static_cast<uint8_t>(c))) << int(c);
    EXPECT_EQ(LoadAgain(t).highScores.Row(1).name, name.empty() ? "" : name);
  }
}

}  // namespace
}  // namespace molvex
