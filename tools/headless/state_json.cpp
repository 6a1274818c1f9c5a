#include "headless/state_json.h"

#include <string_view>

#include "headless/json_text.h"
#include "platform/headless/headless_platform.h"
#include "program.h"

namespace molvex {
namespace {

class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out(out) { out += '{'; }
  ~JsonObject() { out += '}'; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Starts a member; the caller appends its value.
  std::string& Key(std::string_view name) {
    if (!first) out += ", ";
    first = false;
    AppendJsonString(out, name);
    out += ": ";
    return out;
  }
  void Number(std::string_view name, long long value) { Key(name) += std::to_string(value); }
  void Bool(std::string_view name, bool value) { Key(name) += value ? "true" : "false"; }
  void String(std::string_view name, std::string_view value) { AppendJsonString(Key(name), value); }

 private:
  std::string& out;
  bool first = true;
};

void AppendGame(std::string& out, const GameState& game) {
  JsonObject object(out);
  object.Number("score", game.score);
  object.Number("level", game.level);
  object.Number("lines", game.lines);
  object.Number("height", game.height);
  object.Number("dropDelay", game.dropDelay);
  object.Number("stepWait", game.stepWait);
  object.Number("timerBase", game.timerBase);
  object.Number("pieceEnd", game.pieceEnd);
  object.Number("piecePoints", game.piecePoints);
  object.Number("dropCountdown", game.dropCountdown);
  object.Number("lineTens", game.lineTens);
  object.Number("schemeIndex", game.schemeIndex);
  object.Bool("gameOver", game.gameOver);
  object.Bool("previewShown", game.previewShown);
  object.Number("playKey", game.playKey);
  object.Bool("cancelGame", game.cancelGame);
}

char HexDigit(int value) { return "0123456789abcdef"[value & 15]; }

// Rows 1..20 of the play columns, top first: "." for an empty cell, else the
// cell's colour in hex.
void AppendWell(std::string& out, const Program& program) {
  out += '[';
  for (int row = 1; row <= 20; ++row) {
    if (row > 1) out += ", ";
    std::string text;
    for (int column = program.settings.leftColumn; column <= program.settings.rightColumn;
         ++column) {
      if (!Well::Contains(column, row)) continue;
      const Cell& cell = program.well.At(column, row);
      text += cell.occupied ? HexDigit(cell.colour) : '.';
    }
    AppendJsonString(out, text);
  }
  out += ']';
}

void AppendPiece(std::string& out, const PieceState& piece) {
  JsonObject object(out);
  object.Number("kind", piece.pieceKind);
  object.Number("colour", piece.pieceColour);
  object.Number("column", piece.pieceColumn);
  object.Number("row", piece.pieceRow);
  std::string& box = object.Key("box");
  box += '[';
  for (int row = 1; row <= 4; ++row) {
    if (row > 1) box += ", ";
    std::string text;
    for (int column = 1; column <= 4; ++column) {
      text += piece.currentBox.At(column, row).occupied ? 'X' : '.';
    }
    AppendJsonString(box, text);
  }
  box += ']';
}

void AppendSequence(std::string& out, const PieceSequence& sequence) {
  out += '[';
  for (int index = 0; index < kSequenceLength; ++index) {
    if (index > 0) out += ", ";
    out += std::to_string(sequence[index]);
  }
  out += ']';
}

void AppendSettings(std::string& out, const Settings& settings) {
  JsonObject object(out);
  object.Number("gameType", settings.gameType);
  object.Number("pieceType", settings.pieceType);
  object.Number("pieceColours", settings.pieceColours);
  object.Number("backgroundType", settings.backgroundType);
  object.Number("backgroundPattern", settings.backgroundPattern);
  object.Number("lockDelay", settings.lockDelay);
  object.Number("soundOn", settings.soundOn);
}

void AppendKeyBindings(std::string& out, const KeyBindings& keys) {
  JsonObject object(out);
  auto key = [&](std::string_view name, uint8_t code) {
    object.String(name, std::string(1, static_cast<char>(code)));
  };
  key("moveLeft", keys.moveLeft);
  key("moveRight", keys.moveRight);
  key("rotateCounterClockwise", keys.rotateCounterClockwise);
  key("rotateClockwise", keys.rotateClockwise);
  key("quickDrop", keys.quickDrop);
  key("slowDrop", keys.slowDrop);
  key("toggleNext", keys.toggleNext);
}

void AppendHighScores(std::string& out, const HighScoreTable& table) {
  out += '[';
  for (int row = 1; row <= HighScoreTable::kRows; ++row) {
    if (row > 1) out += ", ";
    const HighScoreEntry& entry = table.Row(row);
    JsonObject object(out);
    object.String("name", entry.name);
    object.Number("score", entry.score);
    object.Number("lines", entry.lines);
  }
  out += ']';
}

}  // namespace

std::string StateJson(const Program& program, const HeadlessPlatform& platform,
                      std::optional<int> exitStatus) {
  std::string out;
  {
    JsonObject state(out);
    state.String("screen", exitStatus ? "exited" : program.screen);
    state.Number("time_ms", static_cast<long long>(platform.NowMicros() / 1000));
    AppendGame(state.Key("game"), program.game);
    AppendWell(state.Key("well"), program);
    AppendPiece(state.Key("piece"), program.piece);
    state.Number("nextKind", program.piece.nextKind);
    state.Number("sequenceIndex", program.sequence.sequenceIndex);
    AppendSequence(state.Key("sequence"), program.sequence);
    AppendSettings(state.Key("settings"), program.settings);
    AppendKeyBindings(state.Key("keyBindings"), program.keyBindings);
    AppendHighScores(state.Key("highScores"), program.highScores);
    state.Key("exit_status") += exitStatus ? std::to_string(*exitStatus) : "null";
    state.String("console", platform.ConsoleText());
    state.String("stderr", platform.ErrorText());
    state.Number("keys_dropped", static_cast<long long>(platform.DroppedKeystrokes()));
    state.Number("keys_left", static_cast<long long>(platform.ScriptedKeysLeft()));
  }
  return out;
}

std::string SoundJson(const HeadlessPlatform& platform) {
  std::string out = "[";
  bool first = true;
  for (const ToneEvent& tone : platform.ToneLog()) {
    if (!first) out += ", ";
    first = false;
    out += '[' + JsonMillis(tone.micros) + ", " + std::to_string(tone.hz) + ']';
  }
  out += ']';
  return out;
}

}  // namespace molvex
