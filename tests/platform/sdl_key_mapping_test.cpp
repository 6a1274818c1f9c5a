/*
 * Feeds made-up SDL events to a KeyTranslator and compares what comes out with the expected byte
 * sequences. Small builders make the key-down, key-up and text events, Bytes flattens the results
 * of one run into a list of ints, and a single table-driven test goes through the cases.
 */
#include "platform/sdl/sdl_key_mapping.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace molvex {
namespace {

SDL_Event KeyDown(SDL_Keycode key, uint16_t mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

// With the default mod the event carries no modifiers, so KeyUp(SDLK_LALT) describes the state
// after Alt has been let go.
SDL_Event KeyUp(SDL_Keycode key, uint16_t mod = KMOD_NONE) {
  SDL_Event event = KeyDown(key, mod);
  event.type = SDL_KEYUP;
  return event;
}

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the buffer holds; the event was zeroed, so the text stays
  // terminated even when cut.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

// The game's view of a run of events: every byte in order, with "F" for a
// fullscreen toggle and "P" for Pause.
std::vector<int> Bytes(const std::vector<SDL_Event>& events) {
  // One translator serves the whole run because earlier events matter to later ones: after Alt+R
  // the text "r" is dropped, but after Alt is released it counts. A new one for each call keeps
  // cases apart.
  KeyTranslator translator;
  std::vector<int> bytes;
  for (const SDL_Event& event : events) {
    // One event may give none, one or several results: the text "ab," gives three keystrokes.
    for (const KeyResult& result : translator.Translate(event)) {
      switch (result.action) {
        case KeyAction::Keystroke:
          // Length tells how many bytes count, so an arrow adds two, such as 0 and 72 for Up, and
          // a letter just one.
          for (int i = 0; i < result.keystroke.length; ++i)
            bytes.push_back(result.keystroke.bytes[i]);
          break;
        case KeyAction::ToggleFullscreen:
          // Adding 1000 lifts the marker above any key byte: 'F' is 70, so the toggle is 1070 and
          // cannot pass for a typed F.
          bytes.push_back('F' + 1000);
          break;
        case KeyAction::Pause:
          bytes.push_back('P' + 1000);
          break;
      }
    }
  }
  return bytes;
}

// These two must equal the markers Bytes pushes, or the fullscreen and pause cases fail.
constexpr int kFullscreen = 'F' + 1000;
constexpr int kPause = 'P' + 1000;

struct MappingCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<int> bytes;
};

TEST(KeyTranslator, MapsEventsToPcKeyBytes) {
  // Events that should give nothing are mixed in with others: the keypad case without num lock has
  // eleven key-downs but ten byte pairs, since the 5 at its end adds none.
  const std::vector<MappingCase> cases = {
      // Printable keys arrive as text; their key-downs give nothing, so a
      // key is never counted twice.
      {"letter", {KeyDown(SDLK_j), Text("j")}, {'j'}},
      {"shifted letter", {KeyDown(SDLK_j, KMOD_LSHIFT), Text("J")}, {'J'}},
      {"space and tilde", {Text(" "), Text("~")}, {' ', '~'}},
      {"layout decides", {KeyDown(SDLK_q), Text("a")}, {'a'}},
      {"several characters in one text", {Text("ab,")}, {'a', 'b', ','}},
      {"non-ASCII dropped", {Text("\xc3\xa9"), Text("x\xe2\x82\xac")}, {'x'}},
      {"enter", {KeyDown(SDLK_RETURN)}, {13}},
      {"keypad enter", {KeyDown(SDLK_KP_ENTER)}, {13}},
      {"esc", {KeyDown(SDLK_ESCAPE)}, {27}},
      {"backspace", {KeyDown(SDLK_BACKSPACE)}, {8}},
      {"tab", {KeyDown(SDLK_TAB)}, {9}},
      {"arrows",
       {KeyDown(SDLK_UP), KeyDown(SDLK_DOWN), KeyDown(SDLK_LEFT), KeyDown(SDLK_RIGHT)},
       {0, 72, 0, 80, 0, 75, 0, 77}},
      {"editing keys",
       {KeyDown(SDLK_HOME), KeyDown(SDLK_END), KeyDown(SDLK_PAGEUP), KeyDown(SDLK_PAGEDOWN),
        KeyDown(SDLK_INSERT), KeyDown(SDLK_DELETE)},
       {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"function keys",
       {KeyDown(SDLK_F1), KeyDown(SDLK_F5), KeyDown(SDLK_F10)},
       {0, 59, 0, 63, 0, 68}},
      {"unmapped keys", {KeyDown(SDLK_F12), KeyDown(SDLK_LSHIFT), KeyDown(SDLK_LCTRL)}, {}},
      {"alt+letter is extended, its text ignored",
       {KeyDown(SDLK_LALT, KMOD_LALT), KeyDown(SDLK_r, KMOD_LALT), Text("r"),
        KeyDown(SDLK_s, KMOD_RALT), Text("s")},
       {0, 19, 0, 31}},
      {"text counts again once alt is up",
       {KeyDown(SDLK_r, KMOD_LALT), Text("r"), KeyUp(SDLK_LALT), KeyDown(SDLK_r), Text("r")},
       {0, 19, 'r'}},
      {"keypad with num lock gives digits as text",
       {KeyDown(SDLK_KP_8, KMOD_NUM), Text("8"), KeyDown(SDLK_KP_PERIOD, KMOD_NUM), Text(".")},
       {'8', '.'}},
      {"keypad without num lock gives cursor keys",
       {KeyDown(SDLK_KP_8), KeyDown(SDLK_KP_2), KeyDown(SDLK_KP_4), KeyDown(SDLK_KP_6),
        KeyDown(SDLK_KP_7), KeyDown(SDLK_KP_1), KeyDown(SDLK_KP_9), KeyDown(SDLK_KP_3),
        KeyDown(SDLK_KP_0), KeyDown(SDLK_KP_PERIOD), KeyDown(SDLK_KP_5)},
       {0, 72, 0, 80, 0, 75, 0, 77, 0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"key repeat repeats",
       {KeyDown(SDLK_LEFT), KeyDown(SDLK_LEFT, KMOD_NONE, true)},
       {0, 75, 0, 75}},
      {"fullscreen keys never reach the game",
       {KeyDown(SDLK_F11), KeyDown(SDLK_RETURN, KMOD_LALT), KeyDown(SDLK_KP_ENTER, KMOD_RALT)},
       {kFullscreen, kFullscreen, kFullscreen}},
      {"pause, its key repeat ignored",
       {KeyDown(SDLK_PAUSE), KeyDown(SDLK_PAUSE, KMOD_NONE, true)},
       {kPause}},
  };
  for (const MappingCase& c : cases) {
    EXPECT_EQ(Bytes(c.events), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace molvex
