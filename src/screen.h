#pragma once

namespace molvex {

// Which screen is running. The game only records it; the headless runner
// reports it by name to the tests and bots that drive it.
enum class Screen {
  Title,
  Menu,
  Options,
  Controls,
  TopTen,
  About,
  Level,
  Play,
  GameOver,
  Name,
  Exited,
};

// The screen's name in reports: title menu options controls topten about
// level play gameover name exited.
const char* ScreenName(Screen screen);

}  // namespace molvex
