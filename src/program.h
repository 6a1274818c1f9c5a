#pragma once

// The one object that holds every program-wide record. main creates it once;
// each test creates a fresh one. Operations take it by reference.

#include "game_state.h"
#include "game_watch.h"
#include "menu_state.h"
#include "platform/committed_file_store.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "play/piece.h"
#include "play/piece_sequence.h"
#include "render/display.h"
#include "rows/keep_map.h"
#include "screen.h"
#include "screens/level_choice.h"
#include "settings/game_layout.h"
#include "settings/high_score_table.h"
#include "settings/key_bindings.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_file_contents.h"
#include "well.h"

namespace molvex {

struct Program {
  Program(Platform& platform, GraphicsDevice& gfx)
      : platform(platform), gfx(gfx), settingsFile{.store = MakeCommittedFileStore(platform)} {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Platform& platform;
  GraphicsDevice& gfx;
  Random random;

  GameState game;
  Well well;
  PieceState piece;
  PieceSequence sequence;
  KeepMap keepMap;
  LevelChoice levelChoice;

  Settings settings;
  GameLayout layout;
  KeyBindings keyBindings;
  HighScoreTable highScores;
  SettingsFile settingsFile;

  Display display{gfx, platform};

  MenuState menu;
  Screen screen = Screen::Title;
  // Who follows the games (the recorder); none in most tests.
  GameWatch* watch = nullptr;

  // What HIGH.MLV keeps of the program, and the program taking it in.
  SettingsFileContents StoredSettings() const { return {keyBindings, settings, highScores}; }
  void UseStoredSettings(const SettingsFileContents& contents) {
    keyBindings = contents.keyBindings;
    settings = contents.settings;
    layout.Follow(settings);
    highScores = contents.highScores;
  }
};

}  // namespace molvex
