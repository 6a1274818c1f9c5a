/*
 * Builds the JSON reports from the program's records and the platform's logs. StateJson collects
 * one object from a helper per record and adds the run's own facts, such as the time, the exit
 * status and the console text; SoundJson lists the tones. Both read through const references and
 * finish in JsonLine, so a serve session can ask for the state between any two commands.
 */
#include "headless/state_json.h"

#include <string_view>

#include "headless/json_line.h"
#include "platform/headless/headless_platform.h"
#include "program.h"
#include "screen_name.h"

namespace molvex {
namespace {

// The quoted keys are what readers of the report depend on. They are separate from the member
// names, so renaming a member need not change the report.
Json GameJson(const GameState& game) {
  return {{"score", game.score},
          {"level", game.level},
          {"lines", game.lines},
          {"height", game.height},
          {"dropDelay", game.dropDelay},
          {"stepWait", game.stepWait},
          {"timerBase", game.timerBase},
          {"pieceEnd", game.pieceEnd},
          {"piecePoints", game.piecePoints},
          {"dropCountdown", game.dropCountdown},
          {"lineTens", game.lineTens},
          {"schemeIndex", game.schemeIndex},
          {"gameOver", game.gameOver},
          {"previewShown", game.previewShown},
          {"playKey", game.playKey},
          {"cancelGame", game.cancelGame}};
}

// The mask keeps the index within the 16 digits whatever the value: 17 gives '1'.
char HexDigit(int value) { return "0123456789abcdef"[value & 15]; }

// Rows 1..20 of the play columns, top first: "." for an empty cell, else the
// cell's colour in hex.
Json WellJson(const Program& program) {
  // Gives 20 strings whatever the layout, and their length follows the play columns. The first
  // character belongs to leftColumn, not to column 1.
  Json rows = Json::array();
  for (int row = 1; row <= 20; ++row) {
    std::string text;
    for (int column = program.layout.leftColumn; column <= program.layout.rightColumn; ++column) {
      // The layout may reach beyond the well, and such columns are skipped before At is called.
      // The row's text is then shorter.
      if (!Well::Contains(column, row)) continue;
      const Cell& cell = program.well.At(column, row);
      // An occupied cell of colour 0 shows as '0', which keeps it apart from an empty one.
      text += cell.occupied ? HexDigit(cell.colour) : '.';
    }
    rows.push_back(text);
  }
  return rows;
}

// The box is four strings of four characters, top row first. A row with columns 1 to 3 filled
// reads "XXX.". The marks carry no colour, because the piece's single colour has its own key.
Json PieceJson(const PieceState& piece) {
  Json box = Json::array();
  for (int row = 1; row <= 4; ++row) {
    std::string text;
    for (int column = 1; column <= 4; ++column) {
      text += piece.currentBox.At(column, row).occupied ? 'X' : '.';
    }
    box.push_back(text);
  }
  return {{"kind", piece.pieceKind},
          {"colour", piece.pieceColour},
          {"column", piece.pieceColumn},
          {"row", piece.pieceRow},
          {"box", box}};
}

Json SequenceJson(const PieceSequence& sequence) {
  Json kinds = Json::array();
  // Listed from index 0 in stored order, not from the current position, which StateJson reports
  // beside it as sequenceIndex.
  for (int index = 0; index < kSequenceLength; ++index) kinds.push_back(sequence[index]);
  return kinds;
}

Json SettingsJson(const Settings& settings) {
  return {{"gameType", settings.gameType},
          {"pieceType", settings.pieceType},
          {"pieceColours", settings.pieceColours},
          {"backgroundType", settings.backgroundType},
          {"backgroundPattern", settings.backgroundPattern},
          {"lockDelay", settings.lockDelay},
          {"soundOn", settings.soundOn}};
}

Json KeyBindingsJson(const KeyBindings& keys) {
  // Makes a one-character text of the code, since a uint8_t put in directly would appear as a
  // number: 75 becomes "K". The count of 1 keeps a code of 0 as one character instead of an empty
  // string.
  auto key = [](uint8_t code) { return Latin1String(std::string(1, static_cast<char>(code))); };
  return {{"moveLeft", key(keys.moveLeft)},
          {"moveRight", key(keys.moveRight)},
          {"rotateCounterClockwise", key(keys.rotateCounterClockwise)},
          {"rotateClockwise", key(keys.rotateClockwise)},
          {"quickDrop", key(keys.quickDrop)},
          {"slowDrop", key(keys.slowDrop)},
          {"toggleNext", key(keys.toggleNext)}};
}

Json HighScoresJson(const HighScoreTable& table) {
  Json rows = Json::array();
  // Rows count from 1, and the full table is listed.
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    const HighScoreEntry& entry = table.Row(row);
    rows.push_back(
        {{"name", Latin1String(entry.name)}, {"score", entry.score}, {"lines", entry.lines}});
  }
  return rows;
}

}  // namespace

std::string StateJson(const Program& program, const HeadlessPlatform& platform,
                      std::optional<int> exitStatus) {
  Json state;
  // The presence of a status decides, not its value, so an exit with status 0 also reports Exited.
  // Until then the program's own screen is named.
  state["screen"] = ScreenName(exitStatus ? Screen::Exited : program.screen);
  // Whole milliseconds, rounded down: 1999 microseconds give 1.
  state["time_ms"] = platform.NowMicros() / 1000;
  state["game"] = GameJson(program.game);
  state["well"] = WellJson(program);
  state["piece"] = PieceJson(program.piece);
  // Taken from the piece record but reported at the top level, so PieceJson leaves it out.
  state["nextKind"] = program.piece.nextKind;
  state["sequenceIndex"] = program.sequence.sequenceIndex;
  state["sequence"] = SequenceJson(program.sequence);
  state["settings"] = SettingsJson(program.settings);
  state["keyBindings"] = KeyBindingsJson(program.keyBindings);
  state["highScores"] = HighScoresJson(program.highScores);
  // The key is present in either case and holds null while the program runs, so a reader can test
  // the value without first looking for the key.
  state["exit_status"] = exitStatus ? Json(*exitStatus) : Json(nullptr);
  state["console"] = Latin1String(platform.ConsoleText());
  state["stderr"] = Latin1String(platform.ErrorText());
  state["keys_dropped"] = platform.DroppedKeystrokes();
  state["keys_left"] = platform.ScriptedKeysLeft();
  return JsonLine(state);
}

std::string SoundJson(const HeadlessPlatform& platform) {
  // Starting from an array makes a run without tones report an empty list rather than null.
  Json tones = Json::array();
  for (const ToneEvent& tone : platform.ToneLog()) {
    tones.push_back({JsonMillis(tone.micros), tone.hz});
  }
  return JsonLine(tones);
}

}  // namespace molvex
