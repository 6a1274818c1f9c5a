#pragma once

// The one object that holds every program-wide record. main creates it once;
// each test creates a fresh one. Operations take it by reference.

#include "menu_state.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "play/game_state.h"
#include "play/piece.h"
#include "play/piece_sequence.h"
#include "play/well.h"
#include "render/background_tiles.h"
#include "render/block_images.h"
#include "render/cell_drawing.h"
#include "render/colour_schemes.h"
#include "rows/starting_rows.h"
#include "screen.h"
#include "screens/level_height_screen.h"
#include "settings/game_layout.h"
#include "settings/high_score_table.h"
#include "settings/key_bindings.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace molvex {

struct Program {
  Program(Platform& platform, GraphicsDevice& gfx) : platform(platform), gfx(gfx) {}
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

  BlockImages images;
  ColourSchemes colourSchemes;
  BackgroundTiles backgroundTiles;
  RenderState render;

  MenuState menu;
  Screen screen = Screen::Title;
};

// Shared shortcuts to the platform, named as the game calls them.
inline int RandomBelow(Program& program, int n) { return program.random.Below(n); }
inline void SeedRandomFromClock(Program& program) {
  program.random.Seed(program.platform.TimeOfDayMs());
}

}  // namespace molvex
