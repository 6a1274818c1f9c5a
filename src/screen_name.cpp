/*
 * Maps a Screen value to a fixed lowercase word through a switch without a default case.
 */
#include "screen_name.h"

namespace molvex {

const char* ScreenName(Screen screen) {
  switch (screen) {
    case Screen::Title:
      return "title";
    case Screen::Menu:
      return "menu";
    case Screen::Options:
      return "options";
    case Screen::Controls:
      return "controls";
    case Screen::TopTen:
      return "topten";
    case Screen::About:
      return "about";
    case Screen::Level:
      return "level";
    case Screen::Play:
      return "play";
    case Screen::GameOver:
      return "gameover";
    case Screen::Name:
      return "name";
    case Screen::Exited:
      return "exited";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer.
  return "unknown";
}

}  // namespace molvex
