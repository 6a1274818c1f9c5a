/*
 * Passes platform calls through and, while recording, notes what the game reads as events timed in
 * hundredths since StartRecording. Event times never decrease, since the replay format stores them
 * as unsigned differences. A yes from KeyAvailable is held back in unreadYes: a following
 * ReadKeyCode merges it into one PolledKey event, while another noted call first writes it out as
 * its own KeyAvailable event. StopRecording hands the events over and reports whether they are
 * complete.
 */
#include "replay/recording_platform.h"

#include <algorithm>

#include "platform/core/game_clock.h"

namespace molvex {

namespace {

constexpr uint64_t kDayHundredths = GameClock::kDayMs / 10;

}  // namespace

uint32_t RecordingPlatform::StartRecording() {
  recording = true;
  overflowed = false;
  events.clear();
  unreadYes = false;
  startHundredth = core.ClockStampMicros() / GameClock::kMicrosPerHundredth;
  return static_cast<uint32_t>(startHundredth % kDayHundredths);
}

uint32_t RecordingPlatform::Now() {
  const uint64_t hundredth = core.ClockStampMicros() / GameClock::kMicrosPerHundredth;
  // The min keeps the unsigned subtraction from wrapping if the stamp falls before the start.
  const uint64_t since = hundredth - std::min(hundredth, startHundredth);
  const uint32_t last = events.empty() ? 0 : events.back().time;
  // A time at the cap makes Add refuse the event and mark the recording as overflowed.
  return std::max(last, static_cast<uint32_t>(std::min<uint64_t>(since, kMaxReplayHundredths)));
}

void RecordingPlatform::Add(const ReplayEvent& event) {
  if (events.size() >= kMaxEvents || event.time >= kMaxReplayHundredths) {
    overflowed = true;
    return;
  }
  events.push_back(event);
}

void RecordingPlatform::NoteUnreadYes() {
  if (!unreadYes) return;
  unreadYes = false;
  ReplayEvent event;
  event.kind = ReplayEventKind::KeyAvailable;
  event.time = unreadYesTime;
  Add(event);
}

void RecordingPlatform::AddCheckpoint(uint32_t stateHash) {
  if (!recording) return;
  NoteUnreadYes();
  ReplayEvent event;
  event.kind = ReplayEventKind::Checkpoint;
  // The file stores no time for a checkpoint, so it takes the previous event's time; a later one
  // would be lost in encoding.
  event.time = events.empty() ? 0 : events.back().time;
  event.value = stateHash;
  Add(event);
}

bool RecordingPlatform::StopRecording(std::vector<ReplayEvent>& taken) {
  // A pending yes goes in before the events are moved out.
  NoteUnreadYes();
  recording = false;
  taken = std::move(events);
  events.clear();
  return !overflowed;
}

bool RecordingPlatform::KeyAvailable() {
  const bool available = core.KeyAvailable();
  if (recording && available) {
    NoteUnreadYes();
    unreadYes = true;
    unreadYesTime = Now();
  }
  return available;
}

uint8_t RecordingPlatform::ReadKeyCode() {
  const uint8_t key = core.ReadKeyCode();
  if (!recording) return key;
  ReplayEvent event;
  event.kind = unreadYes ? ReplayEventKind::PolledKey : ReplayEventKind::ReadKey;
  event.time = Now();
  event.key = key;
  unreadYes = false;
  Add(event);
  return key;
}

int RecordingPlatform::ClockHundredths() {
  const int value = core.ClockHundredths();
  if (!recording) return value;
  NoteUnreadYes();
  // The stamp comes a moment after the read: the read's hundredth is the
  // last one at or before it that shows the value read.
  const uint64_t stamp = core.ClockStampMicros() / GameClock::kMicrosPerHundredth;
  // Counts back to the hundredth that showed the value, across a second's turn if needed: stamp
  // 1202 with value 99 gives (2 - 99 + 100) % 100 = 3, so the read belongs to hundredth 1199.
  const auto behind =
      static_cast<uint64_t>((static_cast<int>(stamp % GameClock::kHundredthsPerSecond) - value +
                             GameClock::kHundredthsPerSecond) %
                            GameClock::kHundredthsPerSecond);
  const uint64_t hundredth = std::max(stamp - behind, startHundredth);
  const uint32_t last = events.empty() ? 0 : events.back().time;
  const auto time = std::max(last, static_cast<uint32_t>(std::min<uint64_t>(
                                       hundredth - startHundredth, kMaxReplayHundredths)));
  // A read the stamps cannot place would play back wrong: no replay then.
  if ((startHundredth + time) % GameClock::kHundredthsPerSecond != static_cast<uint64_t>(value)) {
    overflowed = true;
    return value;
  }
  // Repeated reads at the same time only lengthen the run, until kMaxReadsInRun forces a new
  // event.
  if (!events.empty() && events.back().kind == ReplayEventKind::Clock &&
      events.back().time == time && events.back().reads < kMaxReadsInRun) {
    ++events.back().reads;
    return value;
  }
  ReplayEvent event;
  event.kind = ReplayEventKind::Clock;
  event.time = time;
  Add(event);
  return value;
}

uint32_t RecordingPlatform::TimeOfDayMs() {
  const uint32_t value = core.TimeOfDayMs();
  if (!recording) return value;
  NoteUnreadYes();
  ReplayEvent event;
  event.kind = ReplayEventKind::TimeOfDay;
  event.time = Now();
  event.value = value;
  Add(event);
  return value;
}

}  // namespace molvex
