#include "shell/run_program.h"

#include "play/game_progress.h"
#include "program.h"
#include "render/block_images.h"
#include "render/colour_schemes.h"
#include "render/open_display.h"
#include "render/palette.h"
#include "screens/about.h"
#include "screens/game_options.h"
#include "screens/main_menu.h"
#include "screens/main_menu_items.h"
#include "screens/set_controls.h"
#include "screens/start_game.h"
#include "screens/title.h"
#include "screens/top_ten.h"
#include "settings/high_score_table.h"
#include "settings/settings_file.h"
#include "settings/settings_file_access.h"
#include "shell/banner.h"

namespace molvex {

namespace {

void UseFixedColourScheme(Program& program) {
  program.game.schemeIndex = -1;
  ApplyColourScheme(program.display, program.game.schemeIndex);
}

void StartUp(Program& program) {
  program.platform.SetBreakCheck(false);
  program.random.Seed(program.platform.TimeOfDayMs());
  ResetGame(program.game, program.display);
  program.UseStoredSettings(LoadSettingsFile(program.settingsFile, program.platform));
  if (program.watch != nullptr) program.watch->SettingsLoaded(program);
  try {
    OpenDisplay(program.display);
  } catch (const ProgramExit&) {
    // Without a display the player never saw the game: it leaves nothing.
    RemoveCreatedSettingsFile(program.settingsFile);
    throw;
  }
  SetStartPalette(program.gfx);
  UseFixedColourScheme(program);
  ShowTitle(program);
  program.sequence[0] = kNoSequence;
}

void RunMenuChoice(Program& program) {
  switch (program.menu.menuChoice) {
    case kMenuStartGame:
      PlayGame(program);
      break;
    case kMenuGameOptions:
      RunGameOptions(program);
      break;
    case kMenuSetControls:
      RunSetControls(program);
      break;
    case kMenuHighScores:
      ShowTopTen(program, 0);
      break;
    case kMenuAbout:
      ShowAbout(program);
      break;
    case kMenuExit:
      program.menu.quitRequested = true;
      break;
    default:
      break;
  }
}

void RunMainLoop(Program& program) {
  while (!program.menu.quitRequested) {
    // A game or a screen may have changed the piece colours.
    UseFixedColourScheme(program);
    RunMainMenu(program);
    RunMenuChoice(program);
  }
}

void ShutDown(Program& program) {
  CloseSettingsFile(program.settingsFile, program.StoredSettings(), program.platform);
  program.platform.CloseGraph();
  PrintBanner(program.platform);
  program.platform.SetBreakCheck(true);
}

}  // namespace

int RunProgram(Program& program) {
  try {
    // Closing the window or a request to end the process, at the title or
    // anywhere later, ends the program just as "Exit" does; a game in
    // progress is simply abandoned.
    try {
      StartUp(program);
      RunMainLoop(program);
    } catch (const QuitRequest&) {
      program.menu.quitRequested = true;
    }
    ShutDown(program);
  } catch (const ProgramExit& exit) {
    ReleaseSettingsFile(program.settingsFile);
    program.screen = Screen::Exited;
    return exit.status;
  }
  ReleaseSettingsFile(program.settingsFile);
  program.screen = Screen::Exited;
  return 0;
}

}  // namespace molvex
