#pragma once

// What a gamepad's buttons mean to the game: the keystrokes of the keys
// currently bound while a game is played, the arrow keys, Enter and Esc on
// every other screen. Held directions repeat as held keys do. Any number of
// pads may hold the same control: it counts as held until the last lets go,
// so a pad unplugged mid-press leaves nothing stuck.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_key_mapping.h"

namespace molvex {

enum class PadControl : uint8_t { Left, Right, Up, Down, A, B, X, Y, Start, Back, Guide };
constexpr int kPadControlCount = 11;

// A stick axis as a direction (-1, 0, 1), given the one it gave last: it
// takes a firm push to start a direction and a clear return to end it, so a
// stick resting near the threshold does not chatter.
int StickDirection(int previous, int value);

class GamepadKeys {
 public:
  // First repeat this long after the press, then one per kRepeatMicros.
  static constexpr uint64_t kRepeatDelayMicros = 250000;
  static constexpr uint64_t kRepeatMicros = 1000000 / 30;
  // Back held this long is Esc; let go sooner, it toggles the preview.
  static constexpr uint64_t kBackHoldMicros = 1000000;
  static constexpr uint64_t kNever = UINT64_MAX;

  // The seven bindings in the order of the Set Controls screen, and whether
  // a game is being played. A new meaning ends any repeat under way.
  void SetPlayKeys(const std::array<uint8_t, 7>& keys, bool playing);

  // A control of some pad went down or up at micros: keystrokes appended.
  void Press(PadControl control, uint64_t micros, std::vector<Keystroke>& out);
  void Release(PadControl control, uint64_t micros, std::vector<Keystroke>& out);
  // Repeats and a long Back that have fallen due by micros.
  void Tick(uint64_t micros, std::vector<Keystroke>& out);
  // When Tick has something to do next, or kNever.
  uint64_t NextDueMicros() const;
  // Stops the repeat under way (the program was paused); controls held stay
  // held and repeat again only when pressed again.
  void StopRepeat();

 private:
  Keystroke KeyOf(PadControl control) const;
  bool Held(PadControl control) const { return held[Index(control)] > 0; }
  static size_t Index(PadControl control) { return static_cast<size_t>(control); }

  std::array<uint8_t, 7> playKeys{};
  bool playing = false;
  std::array<int, kPadControlCount> held{};
  // The direction that repeats: the last one pressed, while it is held.
  bool repeating = false;
  PadControl repeatControl = PadControl::Left;
  uint64_t repeatDue = 0;
  // Back went down in play and has not yet been taken as Esc.
  bool backPending = false;
  uint64_t backDue = 0;
};

}  // namespace molvex
