#pragma once

// Helpers for driving the settings screens on a TestProgram: opening them the
// way the main menu does, typing keys step by step with a check after each
// step, and comparing pages.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game_state.h"
#include "play/game_progress.h"
#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "screens/main_menu.h"
#include "settings/settings_file.h"
#include "settings/settings_file_access.h"
#include "settings/settings_file_format.h"
#include "support/test_program.h"

namespace molvex {

// Start-up as far as the screens need it.
inline void StartUp(TestProgram& t) {
  ResetGame(t.program.game, t.program.display);
  t.program.UseStoredSettings(LoadSettingsFile(t.program.settingsFile, t.program.platform));
  OpenDisplay(t.program.display);
  SetStartPalette(t.program.gfx);
  t.program.game.schemeIndex = -1;
  ApplyColourScheme(t.program.display, t.program.game.schemeIndex);
}

// Start-up, then the main menu with the item chosen, which leaves the empty
// dialog frame shown as every screen expects.
inline void OpenFromMenu(TestProgram& t, int menuChoice) {
  StartUp(t);
  std::string keys;
  for (int i = 1; i < menuChoice; ++i) keys += "Down ";
  t.QueueScript(keys + "Enter");
  ASSERT_TRUE(t.RunFor(10000, RunMainMenu));
  ASSERT_EQ(t.program.menu.menuChoice, menuChoice);
}

struct ScreenStep {
  std::string keys;
  std::function<void()> check;
};

// Types each step's keys a period apart and runs its check just before the
// next step, when the screen is waiting for a key. Then types exitKeys and
// returns whether the screen returned after them (and not before).
inline bool RunSteps(TestProgram& t, const std::function<void(Program&)>& screen,
                     const std::vector<ScreenStep>& steps, const std::string& exitKeys,
                     uint64_t periodMs = 1000) {
  const uint64_t start = t.platform.NowMicros();
  std::string script;
  for (const ScreenStep& step : steps) script += step.keys + " +" + std::to_string(periodMs) + " ";
  t.QueueScript(script + exitKeys);
  std::size_t next = 0;
  t.platform.SetRefreshHandler([&](uint64_t micros) {
    if (next >= steps.size()) return;
    if (micros + 50000 < start + (next + 1) * periodMs * 1000) return;
    SCOPED_TRACE("after step " + std::to_string(next) + " \"" + steps[next].keys + "\"");
    if (steps[next].check) steps[next].check();
    ++next;
  });
  bool returned = t.RunFor((steps.size() + 10) * periodMs + 60000, screen);
  t.platform.SetRefreshHandler(nullptr);
  EXPECT_EQ(next, steps.size()) << "the screen left before every step was checked";
  return returned && next == steps.size();
}

inline uint8_t Pixel(const TestProgram& t, int page, int x, int y) {
  return t.gfx.PixelAt(page, x, y);
}
inline int ShownPage(const TestProgram& t) { return t.gfx.VisualPage(); }
inline int HiddenPage(const TestProgram& t) { return 1 - t.gfx.VisualPage(); }

// Every pixel of the dialog area of a page.
inline std::vector<uint8_t> DialogArea(const TestProgram& t, int page) {
  std::vector<uint8_t> pixels;
  for (int y = 47; y <= 306; ++y) {
    for (int x = 138; x <= 484; ++x) pixels.push_back(Pixel(t, page, x, y));
  }
  return pixels;
}

// How many pixels of a rectangle (corners inclusive) have the colour.
inline int CountColour(const TestProgram& t, int page, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += Pixel(t, page, x, y) == colour;
  }
  return count;
}

// Types count random keystrokes, a few milliseconds apart, starting now:
// a quarter extended keys (0 and any second byte), the rest single bytes
// 1..255 that keep(byte) lets through. Returns the virtual time after them.
inline uint64_t QueueKeyStorm(TestProgram& t, int count, uint32_t seed,
                              const std::function<bool(uint8_t)>& keep) {
  std::mt19937 random(seed);
  uint64_t micros = t.platform.NowMicros();
  for (int i = 0; i < count; ++i) {
    micros += 1000 * (random() % 8);
    ScriptedKey key{micros, {}};
    if (random() % 4 == 0) {
      key.bytes = {0, static_cast<uint8_t>(random() % 256)};
    } else {
      uint8_t byte;
      do {
        byte = static_cast<uint8_t>(1 + random() % 255);
      } while (!keep(byte));
      key.bytes = {byte};
    }
    t.platform.QueueKey(key);
  }
  return micros;
}

// Reads the settings file the way start-up does; fails the test if it would
// stop start-up. t lets go of the file's lock first, as if it had ended (its
// later saves still reach the file).
inline SettingsFileContents LoadAgain(TestProgram& t) {
  t.program.settingsFile.store->Close();
  TestProgram fresh;
  fresh.program.settingsFile.path = t.SettingsPath();
  try {
    fresh.program.UseStoredSettings(
        LoadSettingsFile(fresh.program.settingsFile, fresh.program.platform));
  } catch (const ProgramExit& exit) {
    ADD_FAILURE() << "the file stops start-up: " << fresh.platform.ErrorText();
  }
  EXPECT_EQ(fresh.platform.ErrorText(), "");
  return {fresh.program.keyBindings, fresh.program.settings, fresh.program.highScores};
}

inline std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
  }
  return bytes;
}

// The file's lines, without their CR LF ends.
inline std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string bytes = FileBytes(path);
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the file does not end with CR LF";
  return lines;
}

}  // namespace molvex
