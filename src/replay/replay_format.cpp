/*
 * Converts a Replay to and from its binary file: magic, format version, program version, start
 * state, length-prefixed events, end state. EncodeReplay builds it through Writer and DecodeReplay
 * takes it apart through Reader in the same order, so each Write function must match its Read
 * function byte for byte. Events carry the time since the previous event, with one-byte forms for
 * short gaps. The Read functions check values as they go and return a problem text or nullptr;
 * DecodeReplay ends by comparing the end state with the events.
 */
#include "replay/replay_format.h"

#include "platform/core/game_clock.h"
#include "settings/bindable_keys.h"
#include "settings/settings_file_fields.h"

namespace molvex {

namespace {

// Tags below 0xA0 pack a clock event whole, as d * 8 + reads - 1. That allows d up to 160 / 8 - 1
// = 19 and 1 to 8 reads; the largest, 19 * 8 + 7, is 0x9F.
constexpr uint8_t kShortClockTags = 0xA0;
constexpr uint8_t kShortClockMaxD = kShortClockTags / 8 - 1;
constexpr uint8_t kShortClockMaxReads = 8;
// Tags 0xA0 to 0xDF are polled keys with d from 0 to 63 in the tag; the key code follows.
constexpr uint8_t kShortKeyTag = 0xA0;
constexpr uint8_t kShortKeyMaxD = 0xDF - kShortKeyTag;
constexpr uint8_t kLongClockTag = 0xE0;
constexpr uint8_t kLongPolledKeyTag = 0xE1;
constexpr uint8_t kReadKeyTag = 0xE2;
constexpr uint8_t kKeyAvailableTag = 0xE3;
constexpr uint8_t kTimeOfDayTag = 0xE4;
constexpr uint8_t kCheckpointTag = 0xE5;
// Four bytes of 7 bits hold values up to 268,435,455, far above the 8,640,000 hundredths in a day.
constexpr int kMaxVarintBytes = 4;
constexpr uint32_t kDayMs = GameClock::kDayMs;
constexpr uint32_t kDayHundredths = kDayMs / 10;

class Writer {
 public:
  void Byte(uint8_t value) { bytes.push_back(static_cast<char>(value)); }
  // Lowest byte first, on every machine: 0x1234 in two bytes is 34 12.
  void Number(uint32_t value, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  void Varint(uint32_t value) {
    while (value >= 0x80) {
      Byte(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    Byte(static_cast<uint8_t>(value));
  }
  void Text(std::string_view text) { bytes.append(text); }
  std::string bytes;
};

// d is the time since the previous event in hundredths. The short and long forms of a clock or
// polled key event decode to the same event, so the short one is used whenever d and the run of
// reads fit.
void WriteEvent(Writer& out, const ReplayEvent& event, uint32_t d) {
  switch (event.kind) {
    case ReplayEventKind::Clock:
      if (d <= kShortClockMaxD && event.reads <= kShortClockMaxReads) {
        out.Byte(static_cast<uint8_t>(d * 8 + event.reads - 1));
      } else {
        out.Byte(kLongClockTag);
        out.Varint(d);
        out.Varint(event.reads);
      }
      return;
    case ReplayEventKind::PolledKey:
      if (d <= kShortKeyMaxD) {
        out.Byte(static_cast<uint8_t>(kShortKeyTag + d));
      } else {
        out.Byte(kLongPolledKeyTag);
        out.Varint(d);
      }
      out.Byte(event.key);
      return;
    case ReplayEventKind::ReadKey:
      out.Byte(kReadKeyTag);
      out.Varint(d);
      out.Byte(event.key);
      return;
    case ReplayEventKind::KeyAvailable:
      out.Byte(kKeyAvailableTag);
      out.Varint(d);
      return;
    case ReplayEventKind::TimeOfDay:
      out.Byte(kTimeOfDayTag);
      out.Varint(d);
      out.Number(event.value, 4);
      return;
    case ReplayEventKind::Checkpoint:
      out.Byte(kCheckpointTag);
      out.Number(event.value, 4);
      return;
  }
}

// Reads forward through bytes it does not own, so they must outlive it. Reads return false at the
// end of the data instead of running past it; after a failure the position and value may be half
// advanced, and the callers give up.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes(bytes) {}

  bool Byte(uint8_t& value) {
    if (at >= bytes.size()) return false;
    value = static_cast<uint8_t>(bytes[at++]);
    return true;
  }
  bool Number(uint32_t& value, int size) {
    value = 0;
    for (int i = 0; i < size; ++i) {
      uint8_t byte = 0;
      if (!Byte(byte)) return false;
      value |= uint32_t{byte} << (8 * i);
    }
    return true;
  }
  bool Varint(uint32_t& value) {
    value = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
      uint8_t byte = 0;
      if (!Byte(byte)) return false;
      value |= uint32_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Text(std::size_t size, std::string_view& text) {
    // Comparing with what is left cannot overflow, as at + size could, because at never passes the
    // end.
    if (bytes.size() - at < size) return false;
    text = bytes.substr(at, size);
    at += size;
    return true;
  }
  std::size_t Left() const { return bytes.size() - at; }

 private:
  std::string_view bytes;
  std::size_t at = 0;
};

// Field order and widths here are the file format; ReadStart has to change with them, and the
// format version too, since DecodeReplay accepts just one.
void WriteStart(Writer& out, const ReplayStart& start) {
  out.Number(start.hundredthsOfDay, 4);
  for (int8_t option : start.options) out.Byte(static_cast<uint8_t>(option));
  for (uint8_t key : start.keys) out.Byte(key);
  out.Byte(start.menuFlags);
  out.Byte(start.lastLevel);
  out.Byte(start.lastHeight);
  out.Number(start.randomSeed, 4);
  out.Number(start.randomDraws, 4);
  out.Byte(start.sequenceKinds);
  out.Number(start.sequenceSeed, 4);
  for (uint8_t bits : start.keepBits) out.Byte(bits);
  out.Byte(start.visiblePage);
}

void WriteEnd(Writer& out, const ReplayEnd& end) {
  out.Byte(static_cast<uint8_t>(end.ending));
  out.Number(static_cast<uint32_t>(end.score), 4);
  out.Number(static_cast<uint16_t>(end.lines), 2);
  out.Byte(end.level);
  out.Byte(end.height);
  out.Number(end.checkpoints, 4);
  out.Number(end.hundredths, 4);
}

bool ValidOptions(const std::array<int8_t, 7>& options) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Relies on the first seven settings file fields describing the options in the same order.
    const SettingsFileField& field = kSettingsFileFields[i];
    if (options[i] < field.producedLow || options[i] > field.producedHigh) return false;
  }
  return true;
}

bool ValidKeys(const std::array<uint8_t, 7>& keys) {
  for (uint8_t key : keys) {
    if (!IsBindableKey(key)) return false;
  }
  return true;
}

// Returns the problem, or nullptr.
const char* ReadStart(Reader& in, ReplayStart& start) {
  uint32_t value = 0;
  uint8_t byte = 0;
  if (!in.Number(start.hundredthsOfDay, 4)) return "it ends too soon";
  if (start.hundredthsOfDay >= kDayHundredths) return "its start time is not a time of day";
  for (int8_t& option : start.options) {
    if (!in.Byte(byte)) return "it ends too soon";
    option = static_cast<int8_t>(byte);
  }
  if (!ValidOptions(start.options)) return "its game options are out of range";
  for (uint8_t& key : start.keys) {
    if (!in.Byte(key)) return "it ends too soon";
  }
  if (!ValidKeys(start.keys)) return "its play keys cannot be bound";
  if (!in.Byte(start.menuFlags) || !in.Byte(start.lastLevel) || !in.Byte(start.lastHeight)) {
    return "it ends too soon";
  }
  if (start.menuFlags > (kMenuFlagReplayGame | kMenuFlagRepeatChoice) ||
      start.menuFlags == (kMenuFlagReplayGame | kMenuFlagRepeatChoice)) {
    return "its menu flags are unknown";
  }
  if (start.lastLevel > 9 || start.lastHeight > 6) return "its level or height is out of range";
  if (!in.Number(start.randomSeed, 4) || !in.Number(start.randomDraws, 4)) {
    return "it ends too soon";
  }
  if (start.randomDraws > kMaxRandomDraws) return "its random draws are too many";
  if (!in.Byte(start.sequenceKinds) || !in.Number(value, 4)) return "it ends too soon";
  start.sequenceSeed = value;
  // Option 0 selects 7 or 13 piece kinds; a count of 0 means that no sequence was stored.
  const int kinds = start.options[0] == 0 ? 7 : 13;
  if (start.sequenceKinds != 0 && start.sequenceKinds != kinds) {
    return "its piece sequence does not fit its game type";
  }
  if ((start.menuFlags & kMenuFlagReplayGame) != 0 && start.sequenceKinds == 0) {
    return "it repeats a game without its pieces";
  }
  for (uint8_t& bits : start.keepBits) {
    if (!in.Byte(bits)) return "it ends too soon";
  }
  if (!in.Byte(start.visiblePage)) return "it ends too soon";
  if (start.visiblePage > 1) return "its visible page is out of range";
  return nullptr;
}

// Returns the problem, or nullptr.
const char* ReadEvent(Reader& in, uint32_t& time, ReplayEvent& event) {
  uint8_t tag = 0;
  uint32_t d = 0;
  if (!in.Byte(tag)) return "its events end too soon";
  event = ReplayEvent{};
  // Stays true for tags 0xE0 to 0xE4, whose time follows as a varint. Short tags hold d
  // themselves, and a checkpoint leaves it 0.
  bool readsTime = true;
  if (tag < kShortClockTags) {
    event.kind = ReplayEventKind::Clock;
    // The inverse of the short form: tag 18 gives d = 2 and 18 % 8 + 1 = 3 reads.
    d = tag / 8u;
    event.reads = tag % 8u + 1;
    readsTime = false;
  } else if (tag <= 0xDF) {
    event.kind = ReplayEventKind::PolledKey;
    d = tag - kShortKeyTag;
    readsTime = false;
    if (!in.Byte(event.key)) return "its events end too soon";
  } else if (tag == kCheckpointTag) {
    event.kind = ReplayEventKind::Checkpoint;
    readsTime = false;
    if (!in.Number(event.value, 4)) return "its events end too soon";
  } else if (tag > kCheckpointTag) {
    return "its events hold an unknown kind";
  }
  if (readsTime && !in.Varint(d)) return "its events end too soon";
  switch (tag) {
    case kLongClockTag:
      event.kind = ReplayEventKind::Clock;
      if (!in.Varint(event.reads)) return "its events end too soon";
      if (event.reads == 0 || event.reads > kMaxReadsInRun) return "a clock read is out of range";
      break;
    case kLongPolledKeyTag:
    case kReadKeyTag:
      event.kind = tag == kReadKeyTag ? ReplayEventKind::ReadKey : ReplayEventKind::PolledKey;
      if (!in.Byte(event.key)) return "its events end too soon";
      break;
    case kKeyAvailableTag:
      event.kind = ReplayEventKind::KeyAvailable;
      break;
    case kTimeOfDayTag:
      event.kind = ReplayEventKind::TimeOfDay;
      if (!in.Number(event.value, 4)) return "its events end too soon";
      if (event.value >= kDayMs) return "a time of day is out of range";
      break;
    default:
      break;
  }
  // Holds time at or below the limit, which also keeps this subtraction from wrapping on the next
  // event.
  if (d > kMaxReplayHundredths - time) return "it lasts longer than a day";
  time += d;
  event.time = time;
  return nullptr;
}

const char* ReadEvents(Reader& in, uint32_t length, std::vector<ReplayEvent>& events,
                       uint32_t& checkpoints) {
  std::string_view bytes;
  if (!in.Text(length, bytes)) return "it ends too soon";
  // A reader of its own confines the events to their stated length, so a cut-off last event fails
  // here instead of reading into the end state.
  Reader events_in(bytes);
  uint32_t time = 0;
  checkpoints = 0;
  events.clear();
  while (events_in.Left() > 0) {
    ReplayEvent event;
    if (const char* problem = ReadEvent(events_in, time, event)) return problem;
    if (event.kind == ReplayEventKind::Checkpoint) ++checkpoints;
    events.push_back(event);
  }
  return nullptr;
}

const char* ReadEnd(Reader& in, ReplayEnd& end) {
  uint8_t ending = 0;
  uint32_t score = 0, lines = 0;
  if (!in.Byte(ending) || !in.Number(score, 4) || !in.Number(lines, 2) || !in.Byte(end.level) ||
      !in.Byte(end.height) || !in.Number(end.checkpoints, 4) || !in.Number(end.hundredths, 4)) {
    return "it ends too soon";
  }
  if (ending > static_cast<uint8_t>(ReplayEnding::Closed)) return "its ending is unknown";
  end.ending = static_cast<ReplayEnding>(ending);
  end.score = static_cast<int32_t>(score);
  // Read as unsigned and turned signed here, so 0xFFFF becomes -1 and fails the check below.
  end.lines = static_cast<int16_t>(lines);
  if (end.score < 0 || end.lines < 0 || end.level > 9 || end.height > 6) {
    return "its final state is out of range";
  }
  return nullptr;
}

bool Fail(std::string& error, const std::string& text) {
  error = text;
  return false;
}

}  // namespace

// Needs event times that never decrease, or the unsigned difference wraps, and a program version
// whose length fits in one byte; DecodeReplay accepts at most kMaxVersionLength characters.
std::string EncodeReplay(const Replay& replay) {
  Writer out;
  out.Text(kReplayMagic);
  out.Number(kReplayFormatVersion, 2);
  out.Byte(static_cast<uint8_t>(replay.programVersion.size()));
  out.Text(replay.programVersion);
  WriteStart(out, replay.start);
  // Encoded apart first, because their byte count goes in front of them.
  Writer events;
  uint32_t time = 0;
  for (const ReplayEvent& event : replay.events) {
    WriteEvent(events, event, event.time - time);
    time = event.time;
  }
  out.Number(static_cast<uint32_t>(events.bytes.size()), 4);
  out.Text(events.bytes);
  WriteEnd(out, replay.end);
  return out.bytes;
}

// Fills replay as it reads, so after a false return it may hold a mix of new and old values and
// only error counts.
bool DecodeReplay(std::string_view bytes, Replay& replay, std::string& error) {
  if (bytes.size() > kMaxReplayFileBytes) return Fail(error, "it is too large to be a replay");
  Reader in(bytes);
  std::string_view magic;
  if (!in.Text(kReplayMagic.size(), magic) || magic != kReplayMagic) {
    return Fail(error, "it is not a Molvex replay");
  }
  uint32_t version = 0;
  if (!in.Number(version, 2)) return Fail(error, "it ends too soon");
  // Checked before the rest, whose layout depends on it.
  if (version != kReplayFormatVersion) {
    return Fail(error, "it is a replay of format version " + std::to_string(version) +
                           "; this Molvex plays format version " +
                           std::to_string(kReplayFormatVersion) + " only");
  }
  uint8_t length = 0;
  std::string_view text;
  if (!in.Byte(length) || !in.Text(length, text)) return Fail(error, "it ends too soon");
  if (length > kMaxVersionLength) return Fail(error, "its program version is too long");
  for (char c : text) {
    // Bytes from 128 up fail whether char is signed or not: as signed values they are negative and
    // so below 32.
    if (c < 32 || c > 126) return Fail(error, "its program version is not plain text");
  }
  replay.programVersion = std::string(text);
  if (const char* problem = ReadStart(in, replay.start)) return Fail(error, problem);
  uint32_t eventBytes = 0;
  if (!in.Number(eventBytes, 4)) return Fail(error, "it ends too soon");
  if (eventBytes > kMaxEventBytes) return Fail(error, "its events are too long");
  uint32_t checkpoints = 0;
  if (const char* problem = ReadEvents(in, eventBytes, replay.events, checkpoints)) {
    return Fail(error, problem);
  }
  if (const char* problem = ReadEnd(in, replay.end)) return Fail(error, problem);
  if (in.Left() != 0) return Fail(error, "it has bytes after its end");
  if (replay.end.checkpoints != checkpoints) {
    return Fail(error, "its checkpoint count does not match its events");
  }
  // With no events the length has to be 0, as GameEnds writes it.
  const uint32_t lastTime = replay.events.empty() ? 0 : replay.events.back().time;
  if (replay.end.hundredths != lastTime) return Fail(error, "its length does not match its events");
  return true;
}

}  // namespace molvex
