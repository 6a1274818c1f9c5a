/*
 * Turns gamepad presses, releases and stick positions into the keystrokes a keyboard would give.
 * Press and Release keep a count of holders for each control, while Tick appends what time alone
 * brings: direction repeats, and Esc for a long Back. They share the pending deadlines, so a
 * caller can sleep until NextDueMicros and then call Tick. SetPlayKeys decides whether KeyOf
 * answers with menu keys or with the bindings.
 */
#include "platform/sdl/gamepad_keys.h"

#include "platform/keys.h"

namespace molvex {
namespace {

// Binding slots in the order of the Set Controls screen.
constexpr int kMoveLeftSlot = 0;
constexpr int kMoveRightSlot = 1;
constexpr int kRotateCounterSlot = 2;
constexpr int kRotateClockwiseSlot = 3;
constexpr int kQuickDropSlot = 4;
constexpr int kSlowDropSlot = 5;
constexpr int kToggleNextSlot = 6;

// Axis values run from -32768 to 32767.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 10000;

Keystroke Plain(uint8_t code) { return {{code, 0}, 1}; }
Keystroke Extended(uint8_t scanCode) { return {{kKeyExtended, scanCode}, 2}; }

bool IsDirection(PadControl control) {
  return control == PadControl::Left || control == PadControl::Right || control == PadControl::Up ||
         control == PadControl::Down;
}

Keystroke MenuKeyOf(PadControl control) {
  switch (control) {
    case PadControl::Left:
      return Extended(kScanLeft);
    case PadControl::Right:
      return Extended(kScanRight);
    case PadControl::Up:
      return Extended(kScanUp);
    case PadControl::Down:
      return Extended(kScanDown);
    case PadControl::A:
    case PadControl::Start:
      return Plain(kKeyEnter);
    case PadControl::B:
    case PadControl::Back:
    case PadControl::Guide:
      return Plain(kKeyEsc);
    default:
      return {};
  }
}

int PlaySlotOf(PadControl control) {
  switch (control) {
    case PadControl::Left:
      return kMoveLeftSlot;
    case PadControl::Right:
      return kMoveRightSlot;
    case PadControl::Up:
    case PadControl::Y:
      return kQuickDropSlot;
    case PadControl::Down:
      return kSlowDropSlot;
    case PadControl::A:
      return kRotateClockwiseSlot;
    case PadControl::B:
      return kRotateCounterSlot;
    case PadControl::X:
      return kToggleNextSlot;
    default:
      return -1;
  }
}

void Send(const Keystroke& keystroke, std::vector<Keystroke>& out) {
  if (keystroke.length > 0) out.push_back(keystroke);
}

}  // namespace

// The direction given last is tested first, against the lower limit: 12000 gives 1 after 1 but 0
// after 0. A jump from 1 straight to -20000 fails both of those tests and gives -1 at once, with
// no 0 between.
int StickDirection(int previous, int value) {
  if (previous < 0 && value < -kStickRelease) return -1;
  if (previous > 0 && value > kStickRelease) return 1;
  if (value <= -kStickPress) return -1;
  if (value >= kStickPress) return 1;
  return 0;
}

void GamepadKeys::SetPlayKeys(const std::array<uint8_t, 7>& keys, bool nowPlaying) {
  // Only a switch between play and menus drops what is pending; a Back still held then sends
  // nothing when let go. New bindings alone leave a repeat running, and its next keystroke uses
  // the new key.
  if (nowPlaying != playing) {
    StopRepeat();
    backPending = false;
  }
  playKeys = keys;
  playing = nowPlaying;
}

Keystroke GamepadKeys::KeyOf(PadControl control) const {
  if (!playing) return MenuKeyOf(control);
  if (control == PadControl::Start) return Plain(kKeyEnter);
  if (control == PadControl::Guide) return Plain(kKeyEsc);
  // Of the controls that get this far only Back has no slot: its key depends on how long it is
  // held, so Press sets it aside before asking here.
  const int slot = PlaySlotOf(control);
  return slot < 0 ? Keystroke{} : Plain(playKeys[static_cast<size_t>(slot)]);
}

void GamepadKeys::Press(PadControl control, uint64_t micros, std::vector<Keystroke>& out) {
  const bool wasHeld = Held(control);
  ++held[Index(control)];
  // A second pad pressing what one already holds adds nothing.
  if (wasHeld) return;
  if (playing && control == PadControl::Back) {
    backPending = true;
    backDue = micros + kBackHoldMicros;
    return;
  }
  Send(KeyOf(control), out);
  if (IsDirection(control)) {
    repeating = true;
    repeatControl = control;
    repeatDue = micros + kRepeatDelayMicros;
  }
}

void GamepadKeys::Release(PadControl control, uint64_t /*micros*/, std::vector<Keystroke>& out) {
  // A release without its press (a pad that was held down when it was
  // plugged in) is ignored.
  if (!Held(control)) return;
  if (--held[Index(control)] > 0) return;
  // Tick clears backPending when it sends Esc, so one hold of Back gives Esc or the toggle key,
  // not both.
  if (control == PadControl::Back && backPending) {
    backPending = false;
    Send(Plain(playKeys[kToggleNextSlot]), out);
  }
  // Letting go of an earlier direction leaves the latest one repeating; letting go of the latest
  // does not revive one still held.
  if (repeating && repeatControl == control) repeating = false;
}

void GamepadKeys::Tick(uint64_t micros, std::vector<Keystroke>& out) {
  if (backPending && micros >= backDue) {
    backPending = false;
    Send(Plain(kKeyEsc), out);
  }
  if (repeating && micros >= repeatDue) {
    Send(KeyOf(repeatControl), out);
    // Late ticks do not catch up: one keystroke per tick, as from a
    // keyboard whose repeats the program was too busy to read.
    repeatDue += kRepeatMicros;
    // A repeat due at 1000000 but ticked at 1050000 would fall due next at 1033333, already past,
    // so it moves to 1083333.
    if (repeatDue <= micros) repeatDue = micros + kRepeatMicros;
  }
}

uint64_t GamepadKeys::NextDueMicros() const {
  uint64_t due = kNever;
  if (backPending) due = backDue;
  if (repeating && repeatDue < due) due = repeatDue;
  return due;
}

void GamepadKeys::StopRepeat() { repeating = false; }

}  // namespace molvex
