#include "headless/state_json.h"

#include <gtest/gtest.h>

#include "support/json.h"
#include "support/test_program.h"

namespace molvex {
namespace {

JsonValue Parsed(const std::string& text) {
  std::string error;
  auto value = ParseJson(text, &error);
  EXPECT_TRUE(value) << error << "\n" << text.substr(0, 200);
  return value.value_or(JsonValue{});
}

TEST(StateJson, HasExactlyTheDocumentedKeysInOrder) {
  TestProgram t;
  const JsonValue state = Parsed(StateJson(t.program, t.platform, std::nullopt));
  const std::vector<std::string> keys = {"screen",   "time_ms",     "game",          "well",
                                         "piece",    "nextKind",    "sequenceIndex", "sequence",
                                         "settings", "keyBindings", "highScores",    "exit_status",
                                         "console",  "stderr",      "keys_dropped",  "keys_left"};
  EXPECT_EQ(state.Keys(), keys);
  EXPECT_EQ(state["game"].Keys(),
            (std::vector<std::string>{"score", "level", "lines", "height", "dropDelay", "stepWait",
                                      "timerBase", "pieceEnd", "piecePoints", "dropCountdown",
                                      "lineTens", "schemeIndex", "gameOver", "previewShown",
                                      "playKey", "cancelGame"}));
  EXPECT_EQ(state["settings"].Keys(),
            (std::vector<std::string>{"gameType", "pieceType", "pieceColours", "backgroundType",
                                      "backgroundPattern", "lockDelay", "soundOn"}));
  EXPECT_EQ(state["keyBindings"].Keys(),
            (std::vector<std::string>{"moveLeft", "moveRight", "rotateCounterClockwise",
                                      "rotateClockwise", "quickDrop", "slowDrop", "toggleNext"}));
  EXPECT_EQ(state["exit_status"].kind, JsonValue::Null);
  EXPECT_EQ(state["sequence"].items.size(), 2500u);
  EXPECT_EQ(state["highScores"].items.size(), 20u);
  EXPECT_EQ(state["highScores"][19].Keys(), (std::vector<std::string>{"name", "score", "lines"}));
}

TEST(StateJson, CarriesTheRecordsValues) {
  TestProgram t;
  Program& p = t.program;
  p.screen = "play";
  p.game.score = 1234;
  p.game.gameOver = true;
  p.game.playKey = 'j';
  p.game.schemeIndex = -1;
  p.well.At(2, 1) = Cell{10, 1, 0, 0};
  p.well.At(11, 20) = Cell{3, 1, 0, 0};
  p.well.At(1, 5) = Cell{7, 1, 0, 0};  // the wall is not a play column
  p.piece.pieceKind = 3;
  p.piece.pieceColour = 4;
  p.piece.pieceColumn = 6;
  p.piece.pieceRow = -1;
  for (auto [column, row] : {std::pair{1, 2}, {2, 2}, {3, 2}, {1, 3}}) {
    p.piece.currentBox.At(column, row).occupied = true;
  }
  p.piece.nextKind = 2;
  p.sequence.sequenceIndex = 2;
  p.sequence[0] = 3;
  p.sequence[2499] = 6;
  p.keyBindings.quickDrop = ' ';
  p.keyBindings.moveLeft = '"';
  p.highScores.Row(1) = HighScoreEntry{"Ann \"Q\" \\ \x01\xe9", 300000, 99999};
  p.highScores.Row(20) = HighScoreEntry{"....................", -5, -1};
  t.platform.WriteConsoleText("bye", true);
  t.platform.WriteErrorText("HIGH.MLV: line 8\n");
  t.platform.DelayMs(1500);

  const JsonValue state = Parsed(StateJson(p, t.platform, 7));
  EXPECT_EQ(state["screen"].text, "exited");
  EXPECT_EQ(state["time_ms"].number, 1500);
  EXPECT_EQ(state["game"]["score"].number, 1234);
  EXPECT_TRUE(state["game"]["gameOver"].boolean);
  EXPECT_EQ(state["game"]["playKey"].number, 'j');
  EXPECT_EQ(state["game"]["schemeIndex"].number, -1);
  ASSERT_EQ(state["well"].items.size(), 20u);
  EXPECT_EQ(state["well"][0].text, "a.........");
  EXPECT_EQ(state["well"][4].text, "..........");
  EXPECT_EQ(state["well"][19].text, ".........3");
  const JsonValue& piece = state["piece"];
  EXPECT_EQ(piece["kind"].number, 3);
  EXPECT_EQ(piece["colour"].number, 4);
  EXPECT_EQ(piece["row"].number, -1);
  ASSERT_EQ(piece["box"].items.size(), 4u);
  EXPECT_EQ(piece["box"][0].text, "....");
  EXPECT_EQ(piece["box"][1].text, "XXX.");
  EXPECT_EQ(piece["box"][2].text, "X...");
  EXPECT_EQ(state["nextKind"].number, 2);
  EXPECT_EQ(state["sequenceIndex"].number, 2);
  EXPECT_EQ(state["sequence"][0].number, 3);
  EXPECT_EQ(state["sequence"][2499].number, 6);
  EXPECT_EQ(state["keyBindings"]["quickDrop"].text, " ");
  EXPECT_EQ(state["keyBindings"]["moveLeft"].text, "\"");
  EXPECT_EQ(state["highScores"][0]["name"].text, "Ann \"Q\" \\ \x01\xe9");
  EXPECT_EQ(state["highScores"][0]["lines"].number, 99999);
  EXPECT_EQ(state["highScores"][19]["score"].number, -5);
  EXPECT_EQ(state["exit_status"].number, 7);
  EXPECT_EQ(state["console"].text, "bye\n");
  EXPECT_EQ(state["stderr"].text, "HIGH.MLV: line 8\n");
}

TEST(StateJson, ExtendedWellRowsAreFourteenWide) {
  TestProgram t;
  t.program.settings.leftColumn = 0;
  t.program.settings.rightColumn = 13;
  t.program.well.At(13, 1) = Cell{1, 1, 0, 0};
  const JsonValue state = Parsed(StateJson(t.program, t.platform, std::nullopt));
  EXPECT_EQ(state["well"][0].text, ".............1");
  EXPECT_EQ(state["screen"].text, t.program.screen);
}

TEST(SoundJson, ListsEveryToneWithItsTime) {
  TestProgram t;
  EXPECT_EQ(SoundJson(t.platform), "[]");
  t.platform.StartTone(440);
  t.platform.DelayMs(3);
  t.platform.StartTone(10);
  t.platform.StopTone();
  t.platform.WaitUntilMicros(16666);
  t.platform.StartTone(1000);
  EXPECT_EQ(SoundJson(t.platform), "[[0, 440], [3, 0], [16.666, 1000]]");
}

}  // namespace
}  // namespace molvex
