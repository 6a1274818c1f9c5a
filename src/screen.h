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

}  // namespace molvex
