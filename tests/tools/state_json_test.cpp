/*
 * Builds a Program and a headless platform through TestProgram, sets fields or makes platform
 * calls, and checks the text that StateJson and SoundJson produce from them. State text is parsed
 * back before it is compared, so those tests depend on names, order and values but not on spacing.
 * SoundJson is compared as raw text, which fixes its layout too. The third argument of StateJson
 * is the exit status, with nullopt for a program that has not exited.
 */
#include "headless/state_json.h"

#include <gtest/gtest.h>

#include "support/json.h"
#include "support/test_program.h"

namespace molvex {
namespace {

// A parse failure is reported with the first 200 characters of the text, enough to find the fault
// without printing the long sequence array.
JsonValue Parsed(const std::string& text) {
  JsonValue value = ParseJson(text);
  EXPECT_FALSE(value.is_discarded()) << text.substr(0, 200);
  return value;
}

TEST(StateJson, HasExactlyTheDocumentedKeysInOrder) {
  TestProgram t;
  const JsonValue state = Parsed(StateJson(t.program, t.platform, std::nullopt));
  // The order matters as well as the names, since the two lists are compared as vectors.
  const std::vector<std::string> keys = {"screen",   "time_ms",     "game",          "well",
                                         "piece",    "nextKind",    "sequenceIndex", "sequence",
                                         "settings", "keyBindings", "highScores",    "exit_status",
                                         "console",  "stderr",      "keys_dropped",  "keys_left"};
  EXPECT_EQ(Keys(state), keys);
  EXPECT_EQ(Keys(state.at("game")),
            (std::vector<std::string>{"score", "level", "lines", "height", "dropDelay", "stepWait",
                                      "timerBase", "pieceEnd", "piecePoints", "dropCountdown",
                                      "lineTens", "schemeIndex", "gameOver", "previewShown",
                                      "playKey", "cancelGame"}));
  EXPECT_EQ(Keys(state.at("settings")),
            (std::vector<std::string>{"gameType", "pieceType", "pieceColours", "backgroundType",
                                      "backgroundPattern", "lockDelay", "soundOn"}));
  EXPECT_EQ(Keys(state.at("keyBindings")),
            (std::vector<std::string>{"moveLeft", "moveRight", "rotateCounterClockwise",
                                      "rotateClockwise", "quickDrop", "slowDrop", "toggleNext"}));
  // With nullopt for the exit status the key is still present, holding null, so a reader need not
  // test for it.
  EXPECT_TRUE(state.at("exit_status").is_null());
  EXPECT_EQ(state.at("sequence").size(), 2500u);
  EXPECT_EQ(state.at("highScores").size(), 20u);
  EXPECT_EQ(Keys(state.at("highScores").at(19)),
            (std::vector<std::string>{"name", "score", "lines"}));
}

// The names the runner's users match on, one per screen.
TEST(StateJson, NamesEveryScreen) {
  const std::pair<Screen, std::string> cases[] = {
      {Screen::Title, "title"},       {Screen::Menu, "menu"},     {Screen::Options, "options"},
      {Screen::Controls, "controls"}, {Screen::TopTen, "topten"}, {Screen::About, "about"},
      {Screen::Level, "level"},       {Screen::Play, "play"},     {Screen::GameOver, "gameover"},
      {Screen::Name, "name"},         {Screen::Exited, "exited"},
  };
  for (const auto& [screen, name] : cases) {
    // A new program for each screen keeps one case from affecting the next.
    TestProgram t;
    t.program.screen = screen;
    EXPECT_EQ(Parsed(StateJson(t.program, t.platform, std::nullopt)).at("screen"), name);
  }
}

TEST(StateJson, CarriesTheRecordsValues) {
  TestProgram t;
  Program& p = t.program;
  p.screen = Screen::Play;
  p.game.score = 1234;
  p.game.gameOver = true;
  p.game.playKey = 'j';
  p.game.schemeIndex = -1;
  // Column 2 is the first play column and column 11 the last, so these two cells land at opposite
  // corners of the printed well.
  p.well.At(2, 1) = Cell{10, 1, 0, 0};
  p.well.At(11, 20) = Cell{3, 1, 0, 0};
  p.well.At(1, 5) = Cell{7, 1, 0, 0};  // the wall is not a play column
  p.piece.pieceKind = 3;
  p.piece.pieceColour = 4;
  p.piece.pieceColumn = 6;
  p.piece.pieceRow = -1;
  // Box positions are (column, row) counted from 1: three cells across row 2 and one below its
  // left end.
  for (auto [column, row] : {std::pair{1, 2}, {2, 2}, {3, 2}, {1, 3}}) {
    p.piece.currentBox.At(column, row).occupied = true;
  }
  p.piece.nextKind = 2;
  p.sequence.sequenceIndex = 2;
  p.sequence[0] = 3;
  p.sequence[2499] = 6;
  p.keyBindings.quickDrop = ' ';
  p.keyBindings.moveLeft = '"';
  // The name mixes a quote, a backslash, a control code and a byte above 127, the characters that
  // need care inside a JSON string.
  p.highScores.Row(1) = HighScoreEntry{"Ann \"Q\" \\ \x01\xe9", 300000, 99999};
  p.highScores.Row(20) = HighScoreEntry{"....................", -5, -1};
  t.platform.WriteConsoleText("bye", true);
  t.platform.WriteErrorText("HIGH.MLV: line 8\n");
  t.platform.DelayMs(1500);

  // An exit status of 7 makes the screen read "exited", although p.screen is still Play.
  const JsonValue state = Parsed(StateJson(p, t.platform, 7));
  EXPECT_EQ(state.at("screen"), "exited");
  EXPECT_EQ(state.at("time_ms"), 1500);
  EXPECT_EQ(state.at("game").at("score"), 1234);
  EXPECT_EQ(state.at("game").at("gameOver"), true);
  EXPECT_EQ(state.at("game").at("playKey"), 'j');
  EXPECT_EQ(state.at("game").at("schemeIndex"), -1);
  ASSERT_EQ(state.at("well").size(), 20u);
  // Well row 1 is string 0 and play column 2 is character 0. The cell's 10 prints as the single
  // digit "a", which keeps a row at one character per column.
  EXPECT_EQ(state.at("well").at(0), "a.........");
  // Row 5 holds just the wall cell in column 1, so its ten play columns print as empty.
  EXPECT_EQ(state.at("well").at(4), "..........");
  EXPECT_EQ(state.at("well").at(19), ".........3");
  const JsonValue& piece = state.at("piece");
  EXPECT_EQ(piece.at("kind"), 3);
  EXPECT_EQ(piece.at("colour"), 4);
  EXPECT_EQ(piece.at("row"), -1);
  ASSERT_EQ(piece.at("box").size(), 4u);
  // Box row 1 is string 0 and has no cells; rows 2 and 3 follow as "XXX." and "X...".
  EXPECT_EQ(piece.at("box").at(0), "....");
  EXPECT_EQ(piece.at("box").at(1), "XXX.");
  EXPECT_EQ(piece.at("box").at(2), "X...");
  EXPECT_EQ(state.at("nextKind"), 2);
  EXPECT_EQ(state.at("sequenceIndex"), 2);
  EXPECT_EQ(state.at("sequence").at(0), 3);
  EXPECT_EQ(state.at("sequence").at(2499), 6);
  EXPECT_EQ(state.at("keyBindings").at("quickDrop"), " ");
  EXPECT_EQ(state.at("keyBindings").at("moveLeft"), "\"");
  EXPECT_EQ(Latin1Bytes(state.at("highScores").at(0).at("name")), "Ann \"Q\" \\ \x01\xe9");
  EXPECT_EQ(state.at("highScores").at(0).at("lines"), 99999);
  EXPECT_EQ(state.at("highScores").at(19).at("score"), -5);
  EXPECT_EQ(state.at("exit_status"), 7);
  // The newline comes from the true passed to WriteConsoleText; the error text is kept as it was
  // written.
  EXPECT_EQ(state.at("console"), "bye\n");
  EXPECT_EQ(state.at("stderr"), "HIGH.MLV: line 8\n");
}

TEST(StateJson, ExtendedWellRowsAreFourteenWide) {
  TestProgram t;
  // Columns 0 to 13 make 14 characters, so a cell in column 13 prints after 13 dots.
  t.program.layout.leftColumn = 0;
  t.program.layout.rightColumn = 13;
  t.program.well.At(13, 1) = Cell{1, 1, 0, 0};
  const JsonValue state = Parsed(StateJson(t.program, t.platform, std::nullopt));
  EXPECT_EQ(state.at("well").at(0), ".............1");
  EXPECT_EQ(state.at("screen"), "title");
}

TEST(SoundJson, ListsEveryToneWithItsTime) {
  TestProgram t;
  EXPECT_EQ(SoundJson(t.platform), "[]");
  t.platform.StartTone(440);
  // Starting 10 and stopping at the same moment, 3 ms, leaves the single entry [3, 0]. The wait to
  // 16666 microseconds then shows as 16.666 ms.
  t.platform.DelayMs(3);
  t.platform.StartTone(10);
  t.platform.StopTone();
  t.platform.WaitUntilMicros(16666);
  t.platform.StartTone(1000);
  EXPECT_EQ(SoundJson(t.platform), "[[0, 440], [3, 0], [16.666, 1000]]");
}

}  // namespace
}  // namespace molvex
