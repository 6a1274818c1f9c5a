#include "platform/sdl/sdl_gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/sdl/gamepad_keys.h"

namespace molvex {
namespace {

using Keys = std::vector<Keystroke>;

Keystroke Plain(uint8_t code) { return {{code, 0}, 1}; }
Keystroke Arrow(uint8_t scanCode) { return {{kKeyExtended, scanCode}, 2}; }

// Bindings unlike the defaults, in Set Controls order: left, right,
// counter-clockwise, clockwise, quick drop, slow drop, toggle next.
constexpr std::array<uint8_t, 7> kPlayKeys = {'a', 'd', 'q', 'e', kKeyTab, 's', kKeyBackspace};

Keys PressAndRelease(GamepadKeys& keys, PadControl control) {
  Keys out;
  keys.Press(control, 0, out);
  keys.Release(control, 1000, out);
  return out;
}

TEST(GamepadKeys, MenusGetArrowsEnterAndEscPlayGetsTheBoundKeys) {
  struct Case {
    PadControl control;
    Keys menu;
    Keys play;
  };
  const std::vector<Case> cases = {
      {PadControl::Left, {Arrow(kScanLeft)}, {Plain('a')}},
      {PadControl::Right, {Arrow(kScanRight)}, {Plain('d')}},
      {PadControl::Up, {Arrow(kScanUp)}, {Plain(kKeyTab)}},
      {PadControl::Down, {Arrow(kScanDown)}, {Plain('s')}},
      {PadControl::A, {Plain(kKeyEnter)}, {Plain('e')}},
      {PadControl::B, {Plain(kKeyEsc)}, {Plain('q')}},
      {PadControl::X, {}, {Plain(kKeyBackspace)}},
      {PadControl::Y, {}, {Plain(kKeyTab)}},
      {PadControl::Start, {Plain(kKeyEnter)}, {Plain(kKeyEnter)}},
      {PadControl::Guide, {Plain(kKeyEsc)}, {Plain(kKeyEsc)}},
      // Back pressed briefly in play toggles the preview (see below for held).
      {PadControl::Back, {Plain(kKeyEsc)}, {Plain(kKeyBackspace)}},
  };
  for (const Case& c : cases) {
    GamepadKeys keys;
    keys.SetPlayKeys(kPlayKeys, false);
    EXPECT_EQ(PressAndRelease(keys, c.control), c.menu) << static_cast<int>(c.control);
    keys.SetPlayKeys(kPlayKeys, true);
    EXPECT_EQ(PressAndRelease(keys, c.control), c.play) << static_cast<int>(c.control);
  }
}

TEST(GamepadKeys, HeldDirectionsRepeatAfterADelayAndStopWhenLetGo) {
  GamepadKeys keys;
  keys.SetPlayKeys(kPlayKeys, true);
  Keys out;
  keys.Press(PadControl::Left, 1000, out);
  EXPECT_EQ(out, Keys{Plain('a')});
  EXPECT_EQ(keys.NextDueMicros(), 1000 + GamepadKeys::kRepeatDelayMicros);
  out.clear();
  keys.Tick(1000 + GamepadKeys::kRepeatDelayMicros - 1, out);
  EXPECT_TRUE(out.empty());
  keys.Tick(1000 + GamepadKeys::kRepeatDelayMicros, out);
  EXPECT_EQ(out, Keys{Plain('a')});
  const uint64_t second = 1000 + GamepadKeys::kRepeatDelayMicros + GamepadKeys::kRepeatMicros;
  EXPECT_EQ(keys.NextDueMicros(), second);
  // A tick a whole second late sends one keystroke, not thirty.
  out.clear();
  keys.Tick(second + 1000000, out);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_GT(keys.NextDueMicros(), second + 1000000);

  // Right pressed while Left is held takes the repeat over; letting go of
  // Left then leaves Right repeating, letting go of Right ends it.
  out.clear();
  keys.Press(PadControl::Right, 3000000, out);
  keys.Release(PadControl::Left, 3000001, out);
  keys.Tick(3000000 + GamepadKeys::kRepeatDelayMicros, out);
  EXPECT_EQ(out, (Keys{Plain('d'), Plain('d')}));
  keys.Release(PadControl::Right, 4000000, out);
  EXPECT_EQ(keys.NextDueMicros(), GamepadKeys::kNever);

  // Buttons do not repeat.
  keys.Press(PadControl::A, 5000000, out);
  EXPECT_EQ(keys.NextDueMicros(), GamepadKeys::kNever);
}

TEST(GamepadKeys, BackHeldInPlayIsEscInsteadOfTogglingThePreview) {
  GamepadKeys keys;
  keys.SetPlayKeys(kPlayKeys, true);
  Keys out;
  keys.Press(PadControl::Back, 0, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(keys.NextDueMicros(), GamepadKeys::kBackHoldMicros);
  keys.Tick(GamepadKeys::kBackHoldMicros - 1, out);
  EXPECT_TRUE(out.empty());
  keys.Tick(GamepadKeys::kBackHoldMicros, out);
  EXPECT_EQ(out, Keys{Plain(kKeyEsc)});
  keys.Release(PadControl::Back, GamepadKeys::kBackHoldMicros + 5000, out);
  EXPECT_EQ(out, Keys{Plain(kKeyEsc)});

  // The game ends while Back is down: the menus see nothing from it.
  out.clear();
  keys.Press(PadControl::Back, 0, out);
  keys.SetPlayKeys(kPlayKeys, false);
  keys.Tick(GamepadKeys::kBackHoldMicros, out);
  keys.Release(PadControl::Back, GamepadKeys::kBackHoldMicros, out);
  EXPECT_TRUE(out.empty());
}

TEST(GamepadKeys, AControlHeldOnTwoPadsActsOnceAndNothingStaysHeld) {
  GamepadKeys keys;
  keys.SetPlayKeys(kPlayKeys, false);
  Keys out;
  keys.Press(PadControl::Down, 0, out);
  keys.Press(PadControl::Down, 10, out);
  EXPECT_EQ(out, Keys{Arrow(kScanDown)});
  keys.Release(PadControl::Down, 20, out);
  EXPECT_NE(keys.NextDueMicros(), GamepadKeys::kNever) << "still held on the other pad";
  keys.Release(PadControl::Down, 30, out);
  EXPECT_EQ(keys.NextDueMicros(), GamepadKeys::kNever);
  // A release that had no press (held down while being plugged in) and a
  // second release change nothing: the next press acts again.
  keys.Release(PadControl::Down, 40, out);
  out.clear();
  keys.Press(PadControl::Down, 50, out);
  EXPECT_EQ(out, Keys{Arrow(kScanDown)});
}

TEST(GamepadKeys, ANewMeaningOrAPauseEndsTheRepeat) {
  GamepadKeys keys;
  keys.SetPlayKeys(kPlayKeys, true);
  Keys out;
  keys.Press(PadControl::Down, 0, out);
  // The game is over while Down is held: the game-over screen must not be
  // ended by the repeat.
  keys.SetPlayKeys(kPlayKeys, false);
  EXPECT_EQ(keys.NextDueMicros(), GamepadKeys::kNever);
  keys.Release(PadControl::Down, 10, out);
  keys.Press(PadControl::Up, 20, out);
  keys.StopRepeat();
  EXPECT_EQ(keys.NextDueMicros(), GamepadKeys::kNever);
  // The same bindings again (a new game) keep a repeat going.
  keys.Press(PadControl::Left, 30, out);
  keys.SetPlayKeys(kPlayKeys, false);
  EXPECT_NE(keys.NextDueMicros(), GamepadKeys::kNever);
}

TEST(StickDirection, NeedsAFirmPushToStartAndAClearReturnToEnd) {
  struct Case {
    int previous, value, direction;
  };
  const std::vector<Case> cases = {
      {0, 0, 0},       {0, 15999, 0},  {0, 16000, 1},  {0, -16000, -1},  {0, -32768, -1},
      {0, 32767, 1},   {1, 10001, 1},  {1, 10000, 0},  {-1, -10001, -1}, {-1, -10000, 0},
      {1, -20000, -1}, {-1, 20000, 1}, {1, -12000, 0}, {-1, 12000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StickDirection(c.previous, c.value), c.direction) << c.previous << " " << c.value;
  }
}

// SDL's own virtual gamepads, through the game-controller API and its
// events: no video, no device files.
class VirtualPads : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(pads.Start()) << SDL_GetError();
    pads.Keys().SetPlayKeys(kPlayKeys, true);
  }
  void TearDown() override {
    pads.Stop();
    SDL_Quit();
  }

  int Attach() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    Pump();
    joysticks.push_back(SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)));
    EXPECT_NE(joysticks.back(), nullptr);
    return index;
  }
  // Every event SDL has for the pads, as keystrokes.
  Keys Pump(uint64_t micros = 0) {
    Keys out;
    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PollEvent(&event)) pads.Handle(event, micros, out);
    return out;
  }
  void Button(int pad, SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joysticks[static_cast<size_t>(pad)], button, down ? 1 : 0);
  }
  void Axis(int pad, SDL_GameControllerAxis axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(joysticks[static_cast<size_t>(pad)], axis, value);
  }

  SdlGamepads pads;
  std::vector<SDL_Joystick*> joysticks;
};

TEST_F(VirtualPads, ButtonsAndTheStickSendTheBoundKeys) {
  Attach();
  ASSERT_TRUE(pads.AnyOpen());
  Button(0, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Pump(), Keys{Plain('e')});
  Button(0, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Pump(), Keys{});
  // The stick and the D-pad together hold one Left: one keystroke, and the
  // repeat ends only when both have let go.
  Axis(0, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(Pump(), Keys{Plain('a')});
  Axis(0, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Pump();
  EXPECT_NE(pads.Keys().NextDueMicros(), GamepadKeys::kNever);
  Button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Pump();
  EXPECT_EQ(pads.Keys().NextDueMicros(), GamepadKeys::kNever);
  // Down on the stick is Slow Drop.
  Axis(0, SDL_CONTROLLER_AXIS_LEFTY, 20000);
  EXPECT_EQ(Pump(), Keys{Plain('s')});
}

// Each button through SDL's mapping sends its own key, on the menus and in
// play: a swap of two entries in the button table changes one of them.
TEST_F(VirtualPads, EachButtonSendsItsOwnKey) {
  struct Case {
    SDL_GameControllerButton button;
    Keys menu;
    Keys play;
  };
  const std::vector<Case> cases = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Arrow(kScanLeft)}, {Plain('a')}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Arrow(kScanRight)}, {Plain('d')}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {Arrow(kScanUp)}, {Plain(kKeyTab)}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Arrow(kScanDown)}, {Plain('s')}},
      {SDL_CONTROLLER_BUTTON_A, {Plain(kKeyEnter)}, {Plain('e')}},
      {SDL_CONTROLLER_BUTTON_B, {Plain(kKeyEsc)}, {Plain('q')}},
      {SDL_CONTROLLER_BUTTON_X, {}, {Plain(kKeyBackspace)}},
      {SDL_CONTROLLER_BUTTON_Y, {}, {Plain(kKeyTab)}},
      {SDL_CONTROLLER_BUTTON_START, {Plain(kKeyEnter)}, {Plain(kKeyEnter)}},
      // Pressed briefly in play, Back shows or hides the next piece when let go.
      {SDL_CONTROLLER_BUTTON_BACK, {Plain(kKeyEsc)}, {Plain(kKeyBackspace)}},
      {SDL_CONTROLLER_BUTTON_GUIDE, {Plain(kKeyEsc)}, {Plain(kKeyEsc)}},
  };
  Attach();
  for (const Case& c : cases) {
    for (const bool playing : {false, true}) {
      pads.Keys().SetPlayKeys(kPlayKeys, playing);
      Button(0, c.button, true);
      Keys sent = Pump(0);
      // SDL holds back a Guide release that comes within a quarter of a
      // second of the press, and drops the next press until it is out.
      if (c.button == SDL_CONTROLLER_BUTTON_GUIDE) SDL_Delay(260);
      Button(0, c.button, false);
      const Keys released = Pump(1000);
      sent.insert(sent.end(), released.begin(), released.end());
      EXPECT_EQ(sent, playing ? c.play : c.menu) << SDL_GameControllerGetStringForButton(c.button)
                                                 << (playing ? " in play" : " on a menu");
    }
  }
}

TEST_F(VirtualPads, EverythingAtOnceThenUnpluggedLeavesNothingHeld) {
  const int index = Attach();
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    Button(0, static_cast<SDL_GameControllerButton>(b), true);
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    Axis(0, static_cast<SDL_GameControllerAxis>(a), 32767);
  }
  const Keys all = Pump();
  // A, B, X, Y, Start, Guide and the four directions (the stick's two add
  // to the D-pad's), one keystroke each; Back waits to see whether it is held.
  EXPECT_EQ(all.size(), 10u);
  EXPECT_NE(pads.Keys().NextDueMicros(), GamepadKeys::kNever);
  SDL_JoystickDetachVirtual(index);
  Pump();
  EXPECT_FALSE(pads.AnyOpen());
  EXPECT_EQ(pads.Keys().NextDueMicros(), GamepadKeys::kNever);
  Keys later;
  pads.Keys().Tick(10000000, later);
  EXPECT_TRUE(later.empty());
}

TEST_F(VirtualPads, TwoPadsPlugInAndOutAtAnyTime) {
  Attach();
  Attach();
  Button(0, SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(Pump(), Keys{Plain('q')});
  Button(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(Pump(), Keys{Plain('d')});
  // The first pad goes away holding B; the second still holds Right.
  SDL_JoystickDetachVirtual(0);
  Pump();
  EXPECT_TRUE(pads.AnyOpen());
  EXPECT_NE(pads.Keys().NextDueMicros(), GamepadKeys::kNever);
  SDL_JoystickDetachVirtual(0);
  Pump();
  EXPECT_FALSE(pads.AnyOpen());
  EXPECT_EQ(pads.Keys().NextDueMicros(), GamepadKeys::kNever);
  joysticks.clear();
  // Plugged in again, it plays again.
  Attach();
  Button(0, SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_EQ(Pump(), Keys{Plain(kKeyTab)});
}

}  // namespace
}  // namespace molvex
