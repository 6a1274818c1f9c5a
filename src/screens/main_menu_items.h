#pragma once

// The six items of the main menu, in menuChoice order.

#include <array>

namespace molvex {

struct MenuItem {
  const char* text;
  int y;
};

inline constexpr int kMenuItemX = 313;
inline constexpr std::array<MenuItem, 6> kMenuItems{{
    {"Start Game", 121},
    {"Game Options", 151},
    {"Set Controls", 181},
    {"High Scores", 211},
    {"About Molvex", 241},
    {"Exit", 271},
}};

inline constexpr int kMenuStartGame = 1;
inline constexpr int kMenuGameOptions = 2;
inline constexpr int kMenuSetControls = 3;
inline constexpr int kMenuHighScores = 4;
inline constexpr int kMenuAbout = 5;
inline constexpr int kMenuExit = 6;

}  // namespace molvex
