// The whole game on the real SDL backend, played with SDL's virtual gamepad
// and nothing else: it is plugged in once the game runs, plays a game to its
// end with keys of the player's own, goes through every screen of the menu,
// is pulled out mid-game and plugged in again, and is mashed with a second
// pad at once before the game is left.
//
// SDL runs with its dummy video and audio drivers, so no display is needed.
// The game runs on this thread as it always does; a second thread works the
// virtual pads as a player would, looking only at which screen is up.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "headless/state_json.h"
#include "platform/forwarding_platform.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_platform.h"
#include "program.h"
#include "screen_name.h"
#include "settings/settings_file_format.h"
#include "shell/run_program.h"
#include "support/temporary_directory.h"

namespace molvex {
namespace {

using std::chrono::milliseconds;

// Bindings of the player's own, in Set Controls order: left, right,
// counter-clockwise, clockwise, quick drop, slow drop, toggle next.
constexpr char kBindings[] = "adqewsn";

// Everything the game does through the real backend, watched: the screen it
// is on (for the pad thread) and every key byte it reads, with its screen.
class WatchedPlatform : public ForwardingPlatform {
 public:
  explicit WatchedPlatform(SdlPlatform& inner) : ForwardingPlatform(inner) {}
  void Watch(const Program& watched) { program = &watched; }

  bool KeyAvailable() override {
    Publish();
    return ForwardingPlatform::KeyAvailable();
  }
  uint8_t ReadKeyCode() override {
    Publish();
    const uint8_t byte = ForwardingPlatform::ReadKeyCode();
    const std::lock_guard<std::mutex> lock(mutex);
    bytes.push_back({ScreenName(program->screen), byte, std::chrono::steady_clock::now()});
    return byte;
  }
  void DelayMs(uint16_t ms) override {
    Publish();
    ForwardingPlatform::DelayMs(ms);
  }
  void BeforeFlip() override {
    Publish();
    ForwardingPlatform::BeforeFlip();
  }

  std::string Screen() {
    const std::lock_guard<std::mutex> lock(mutex);
    return screen;
  }
  void Ended() {
    const std::lock_guard<std::mutex> lock(mutex);
    screen = "exited";
  }

  struct Read {
    std::string screen;
    uint8_t byte;
    std::chrono::steady_clock::time_point when;
  };
  std::vector<Read> Bytes() {
    const std::lock_guard<std::mutex> lock(mutex);
    return bytes;
  }
  std::set<std::string> Seen() {
    const std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }

 private:
  void Publish() {
    const std::lock_guard<std::mutex> lock(mutex);
    screen = ScreenName(program->screen);
    seen.insert(screen);
  }

  const Program* program = nullptr;
  std::mutex mutex;
  std::string screen;
  std::set<std::string> seen;
  std::vector<Read> bytes;
};

// The player's hands on the virtual pads.
class PadPlayer {
 public:
  explicit PadPlayer(WatchedPlatform& watched) : watched(watched) {}
  ~PadPlayer() {
    for (SDL_Joystick* joystick : joysticks) {
      if (joystick) SDL_JoystickClose(joystick);
    }
  }

  bool failed() const { return !failure.empty(); }
  std::string failure;

  // Plugs a pad in; the game takes it up as it would a real one.
  void Plug() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) Fail(std::string("no virtual pad: ") + SDL_GetError());
    joysticks.push_back(index < 0 ? nullptr : SDL_JoystickOpen(index));
    std::this_thread::sleep_for(milliseconds(200));
  }
  // Pulls the last pad plugged in out, whatever it holds.
  void Unplug() {
    SDL_Joystick* joystick = joysticks.back();
    joysticks.pop_back();
    const int index = DeviceIndexOf(joystick);
    SDL_JoystickClose(joystick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }

  // Waits until the game shows screen (a new screen gets a moment to throw
  // away keys typed ahead), then presses and lets go of the button.
  void Tap(const std::string& screen, SDL_GameControllerButton button) {
    if (!WaitFor(screen)) return;
    SetButton(0, button, true);
    std::this_thread::sleep_for(milliseconds(60));
    SetButton(0, button, false);
    std::this_thread::sleep_for(milliseconds(140));
  }
  void SetButton(size_t pad, SDL_GameControllerButton button, bool down) {
    if (pad < joysticks.size() && joysticks[pad]) {
      SDL_JoystickSetVirtualButton(joysticks[pad], button, down ? 1 : 0);
    }
  }
  void SetAxis(size_t pad, SDL_GameControllerAxis axis, int16_t value) {
    if (pad < joysticks.size() && joysticks[pad]) {
      SDL_JoystickSetVirtualAxis(joysticks[pad], axis, value);
    }
  }
  void SetEverything(size_t pad, bool down) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      SetButton(pad, static_cast<SDL_GameControllerButton>(b), down);
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
      SetAxis(pad, static_cast<SDL_GameControllerAxis>(a), down ? int16_t{-32768} : int16_t{0});
    }
  }

  bool WaitFor(const std::string& screen, int seconds = 20) {
    if (failed()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (watched.Screen() != screen) {
      if (std::chrono::steady_clock::now() > deadline) {
        Fail("screen " + screen + " did not come; the game shows " + watched.Screen());
        return false;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    if (screen != lastScreen) std::this_thread::sleep_for(milliseconds(500));
    lastScreen = screen;
    return true;
  }
  // Waits until the game has left screen.
  bool WaitWhile(const std::string& screen, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (watched.Screen() == screen) {
      if (std::chrono::steady_clock::now() > deadline) {
        Fail("the game stayed on " + screen + " for " + std::to_string(seconds) + " s");
        return false;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
  }

 private:
  void Fail(const std::string& text) {
    if (failure.empty()) failure = text;
  }
  static int DeviceIndexOf(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    }
    return -1;
  }

  WatchedPlatform& watched;
  std::vector<SDL_Joystick*> joysticks;
  std::string lastScreen;
};

void PlayEverything(PadPlayer& player, WatchedPlatform& watched,
                    std::chrono::steady_clock::time_point& unpluggedAt) {
  // The pad subsystem starts once the title is up; a pad plugged in then is
  // a pad plugged in while the game runs.
  for (int i = 0; i < 1000 && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0; ++i) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  player.Plug();
  player.Tap("title", SDL_CONTROLLER_BUTTON_A);
  player.Tap("menu", SDL_CONTROLLER_BUTTON_A);  // Start Game
  // Right held on the stick raises the level, repeating; pulled out while
  // held, the pad must not go on. The menus read keys as fast as they come,
  // so nothing waits in the buffer when it goes.
  player.WaitFor("level");
  player.SetAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  std::this_thread::sleep_for(milliseconds(600));
  unpluggedAt = std::chrono::steady_clock::now();
  player.Unplug();
  std::this_thread::sleep_for(milliseconds(1500));
  player.Plug();
  player.Tap("level", SDL_CONTROLLER_BUTTON_A);
  // Every control that means something in play, once.
  for (SDL_GameControllerButton button :
       {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK}) {
    player.Tap("play", button);
  }
  // The stick held up drops a piece or two; pulled out mid-game and plugged
  // in again, the pad goes on, piece after piece, to the game's end. The
  // first hold is short: a well filled while the pad is out would take the
  // stick pushed again as the key that leaves the game-over display.
  player.SetAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  std::this_thread::sleep_for(milliseconds(300));
  player.Unplug();
  std::this_thread::sleep_for(milliseconds(500));
  player.Plug();
  if (watched.Screen() == "play") player.SetAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  player.WaitWhile("play", 60);
  player.SetAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0);
  player.Tap("gameover", SDL_CONTROLLER_BUTTON_A);
  player.Tap("name", SDL_CONTROLLER_BUTTON_START);
  player.Tap("topten", SDL_CONTROLLER_BUTTON_B);

  // Game Options: the first two options one step on, then done.
  player.Tap("menu", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  player.Tap("menu", SDL_CONTROLLER_BUTTON_A);
  player.Tap("options", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  player.Tap("options", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  player.Tap("options", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  player.Tap("options", SDL_CONTROLLER_BUTTON_A);
  // Set Controls: down to its reset row, reset, up, done.
  for (int i = 0; i < 2; ++i) player.Tap("menu", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  player.Tap("menu", SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 7; ++i) player.Tap("controls", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  player.Tap("controls", SDL_CONTROLLER_BUTTON_A);
  player.Tap("controls", SDL_CONTROLLER_BUTTON_DPAD_UP);
  player.Tap("controls", SDL_CONTROLLER_BUTTON_A);
  // High Scores, About.
  for (int i = 0; i < 3; ++i) player.Tap("menu", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  player.Tap("menu", SDL_CONTROLLER_BUTTON_A);
  player.Tap("topten", SDL_CONTROLLER_BUTTON_B);
  for (int i = 0; i < 4; ++i) player.Tap("menu", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  player.Tap("menu", SDL_CONTROLLER_BUTTON_A);
  player.Tap("about", SDL_CONTROLLER_BUTTON_A);

  // A second pad, and both with every button and axis at once; then let go
  // and leave from wherever that led.
  player.WaitFor("menu");
  player.Plug();
  player.SetEverything(0, true);
  player.SetEverything(1, true);
  std::this_thread::sleep_for(milliseconds(700));
  player.SetEverything(0, false);
  player.SetEverything(1, false);
  std::this_thread::sleep_for(milliseconds(500));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (std::string screen; (screen = watched.Screen()) != "exited";) {
    if (std::chrono::steady_clock::now() > deadline) {
      player.failure = "the game did not end; it shows " + screen;
      return;
    }
    // Enter leaves what Esc does not; Esc the rest, the menu last.
    const bool enterLeaves = screen == "options" || screen == "controls" || screen == "gameover" ||
                             screen == "name" || screen == "title" || screen == "about";
    player.SetButton(1, enterLeaves ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B, true);
    std::this_thread::sleep_for(milliseconds(60));
    player.SetButton(1, enterLeaves ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B, false);
    std::this_thread::sleep_for(milliseconds(300));
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(GamepadGame, AVirtualPadPlaysAGameToItsEndAndGoesThroughEveryMenu) {
  // Made before the program and removed after it has let go of its file.
  const test::TemporaryDirectory directory("molvex-pad");
  const std::filesystem::path dir = directory.Path();
  const std::string path = (dir / "HIGH.MLV").string();
  SettingsFileContents start;
  for (int i = 0; i < KeyBindings::kCount; ++i) {
    start.keyBindings.Slot(i) = static_cast<uint8_t>(kBindings[i]);
  }
  std::ofstream(path, std::ios::binary) << FormatSettingsFile(start);

  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // SDL hands pad input only to a program whose window has the keyboard
  // focus, and the dummy driver's window never gets it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  GraphicsDevice gfx;
  SdlPlatform sdl(gfx);
  WatchedPlatform watched(sdl);
  Program program(watched, gfx);
  program.settingsFile.path = path;
  watched.Watch(program);

  PadPlayer player(watched);
  std::chrono::steady_clock::time_point unpluggedAt;
  std::thread hands([&] { PlayEverything(player, watched, unpluggedAt); });
  int status = -1;
  try {
    status = RunProgram(program);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  watched.Ended();
  hands.join();

  EXPECT_TRUE(player.failure.empty()) << player.failure;
  EXPECT_EQ(status, 0);
  const std::set<std::string> seen = watched.Seen();
  for (const char* screen : {"title", "menu", "level", "play", "gameover", "name", "topten",
                             "options", "controls", "about"}) {
    EXPECT_TRUE(seen.count(screen)) << "never on " << screen;
  }

  // In play the pad sent the player's keys; on the other screens arrows,
  // Enter and Esc.
  std::set<uint8_t> playBytes;
  std::set<uint8_t> menuBytes;
  const std::vector<WatchedPlatform::Read> bytes = watched.Bytes();
  for (const WatchedPlatform::Read& read : bytes) {
    (read.screen == "play" ? playBytes : menuBytes).insert(read.byte);
  }
  for (const char key : std::string(kBindings)) {
    EXPECT_TRUE(playBytes.count(static_cast<uint8_t>(key))) << "no '" << key << "' in play";
  }
  for (uint8_t byte : {kKeyEnter, kKeyEsc, kKeyExtended, kScanDown, kScanUp, kScanRight}) {
    EXPECT_TRUE(menuBytes.count(byte)) << "no byte " << int{byte} << " outside play";
  }
  // Pulled out holding Up: nothing more came from it until it was back.
  int afterUnplug = 0;
  for (const WatchedPlatform::Read& read : bytes) {
    if (read.when > unpluggedAt + milliseconds(100) &&
        read.when < unpluggedAt + milliseconds(1400)) {
      ++afterUnplug;
    }
  }
  EXPECT_EQ(afterUnplug, 0) << "keys kept coming from a pad pulled out";

  // The options changed, the controls were reset, the game is in the table.
  SettingsFileContents saved;
  SettingsFileProblem problem;
  std::vector<SettingsFileProblem> notes;
  ASSERT_TRUE(ParseSettingsFile(ReadFile(path), saved, problem, notes)) << problem.text;
  EXPECT_EQ(saved.settings.gameType, 1);
  EXPECT_EQ(saved.settings.pieceType, 1);
  EXPECT_EQ(saved.keyBindings.moveLeft, KeyBindings{}.moveLeft);
  EXPECT_GT(saved.highScores.Row(1).score, 0);
}

}  // namespace
}  // namespace molvex
