#pragma once

// Where the shell learns how a game goes, without the rules knowing who
// listens: the game's recorder. Every call only looks; none changes the game.

namespace molvex {

struct Program;

enum class GameEnding {
  Cancelled,  // Esc on the Level and Height screen: no game was played
  GameOver,   // the game-over display and the key after it
  Esc,        // Esc during play
  Closed,     // the window closed, or the process was asked to end
};

class GameWatch {
 public:
  // The settings file is loaded and, where locks are to be had, locked:
  // before the title, before any game.
  virtual void SettingsLoaded(const Program& program) = 0;
  // "Start Game" was chosen: nothing of the game has happened yet.
  virtual void GameBegins(const Program& program) = 0;
  // A piece has landed, its rows are cleared and its points added.
  virtual void PieceLanded(const Program& program) = 0;
  // The game is over, before the high-score check.
  virtual void GameEnds(const Program& program, GameEnding ending) = 0;
  // The game's score took this row of the tables (1..20) and its name was
  // entered and saved.
  virtual void ScoreEntered(const Program& program, int tableRow) = 0;

 protected:
  ~GameWatch() = default;
};

}  // namespace molvex
