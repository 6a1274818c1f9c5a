/*
 * Checks the sixteen palette entries after the start palette is set and after each colour scheme
 * is applied. Scheme -1 is the fixed set of piece colours and 0 to 4 pick one of five tables; the
 * scheme comes either from the running game or from the piece colour setting, which is one higher.
 * The palette lives in the device and is changed in place, so what a test sees depends on the
 * calls before it.
 */
#include "render/palette.h"

#include <gtest/gtest.h>

#include "game_state.h"
#include "platform/headless/headless_platform.h"
#include "play/game_progress.h"
#include "program.h"
#include "render/block_images.h"
#include "render/open_display.h"

namespace molvex {
namespace {

class PaletteTest : public ::testing::Test {
 protected:
  // The start palette is set last, so each test begins from it whatever opening the display and
  // resetting the game did to the colours.
  PaletteTest() {
    OpenDisplay(program.display);
    ResetGame(program.game, program.display);
    SetStartPalette(program.gfx);
  }
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
  Program program{platform, gfx};
};

// Palette indices of block colours 1..7.
const int kPieceIndices[7] = {1, 2, 3, 4, 5, 7, 8};

TEST_F(PaletteTest, StartPalette) {
  const Rgb expected[16] = {{0, 0, 0},    {40, 40, 40}, {40, 40, 40}, {40, 40, 40},
                            {40, 40, 40}, {40, 40, 40}, {42, 21, 0},  {40, 40, 40},
                            {40, 40, 40}, {30, 30, 30}, {40, 40, 40}, {10, 10, 10},
                            {35, 0, 15},  {0, 0, 20},   {16, 10, 18}, {18, 18, 18}};
  for (int index = 0; index < 16; ++index) {
    EXPECT_EQ(gfx.PaletteColour(index), expected[index]) << index;
  }
}

TEST_F(PaletteTest, FixedAndLevelSchemes) {
  // Entry k of colours belongs to block colour k + 1 and is looked up at kPieceIndices[k]. The two
  // differ from colour 6 on: colour 6 sits at palette index 7 and colour 7 at index 8.
  struct Case {
    int schemeIndex;
    Rgb colours[7];
  };
  const Case cases[] = {
      {-1,
       {{0, 0, 40}, {0, 40, 0}, {0, 40, 40}, {10, 0, 35}, {10, 35, 35}, {40, 40, 0}, {40, 40, 40}}},
      {0,
       {{40, 20, 60},
        {20, 60, 40},
        {20, 40, 60},
        {60, 20, 40},
        {60, 40, 20},
        {40, 60, 20},
        {40, 40, 40}}},
      {1,
       {{45, 20, 55},
        {20, 55, 45},
        {20, 45, 55},
        {55, 20, 45},
        {55, 45, 20},
        {45, 55, 20},
        {45, 45, 45}}},
      {2,
       {{40, 25, 55},
        {25, 55, 40},
        {25, 40, 55},
        {55, 25, 40},
        {55, 40, 25},
        {40, 55, 25},
        {40, 40, 40}}},
      {3,
       {{45, 25, 50},
        {25, 50, 45},
        {25, 45, 50},
        {50, 25, 45},
        {50, 45, 25},
        {45, 50, 25},
        {45, 45, 45}}},
      {4,
       {{40, 30, 50},
        {30, 50, 40},
        {30, 40, 50},
        {50, 30, 40},
        {50, 40, 30},
        {40, 50, 30},
        {40, 40, 40}}},
  };
  for (const Case& c : cases) {
    // By the running scheme ...
    program.game.schemeIndex = static_cast<int8_t>(c.schemeIndex);
    ApplyColourScheme(program.display, program.game.schemeIndex);
    for (int colour = 0; colour < 7; ++colour) {
      EXPECT_EQ(gfx.PaletteColour(kPieceIndices[colour]), c.colours[colour])
          << "scheme " << c.schemeIndex << " colour " << colour + 1;
    }
    if (c.schemeIndex < 0) continue;
    // ... and by the Piece Colors setting, whatever the running scheme.
    SetStartPalette(program.gfx);
    // The reset above wipes the colours of the first half, and a running scheme of -1 differs from
    // the one expected, so a match can come only from the setting. Setting 5, for example, selects
    // scheme 4.
    program.game.schemeIndex = -1;
    program.settings.pieceColours = static_cast<int8_t>(c.schemeIndex + 1);
    ApplyColourScheme(program.display, program.settings.pieceColours - 1);
    for (int colour = 0; colour < 7; ++colour) {
      EXPECT_EQ(gfx.PaletteColour(kPieceIndices[colour]), c.colours[colour])
          << "setting " << c.schemeIndex + 1 << " colour " << colour + 1;
    }
  }
}

TEST_F(PaletteTest, SchemesLeaveEverythingButThePieceColoursAlone) {
  std::array<Rgb, 16> before;
  for (std::size_t index = 0; index < before.size(); ++index) {
    before[index] = gfx.PaletteColour(static_cast<int>(index));
  }
  for (int scheme = -1; scheme <= 4; ++scheme) {
    program.game.schemeIndex = static_cast<int8_t>(scheme);
    ApplyColourScheme(program.display, program.game.schemeIndex);
    // These are the nine indices that kPieceIndices leaves out; a new piece index would have to be
    // removed here.
    for (int index : {0, 6, 9, 10, 11, 12, 13, 14, 15}) {
      EXPECT_EQ(gfx.PaletteColour(index), before[static_cast<std::size_t>(index)]) << index;
    }
  }
}

TEST_F(PaletteTest, SchemesOutsideTheTablesChangeNothing) {
  program.game.schemeIndex = 2;
  ApplyColourScheme(program.display, program.game.schemeIndex);
  const Rgb colourOne = gfx.PaletteColour(1);
  // Less one, these settings give the schemes 6, 15 and -2, all outside -1..4. Scheme 2 was
  // applied beforehand, so falling back to another scheme would change colour 1 from {40, 25, 55}.
  for (int pieceColours : {7, 16, -1}) {
    program.settings.pieceColours = static_cast<int8_t>(pieceColours);
    ApplyColourScheme(program.display, program.settings.pieceColours - 1);
    EXPECT_EQ(gfx.PaletteColour(1), colourOne) << pieceColours;
  }
}

}  // namespace
}  // namespace molvex
