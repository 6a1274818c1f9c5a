// The replay file: what is written reads back the same, and a damaged,
// truncated, oversized or foreign file is refused with a reason.

#include "replay/replay_format.h"

#include <gtest/gtest.h>

#include <string>

namespace molvex {
namespace {

// The defaults fill the fields an event has no use for. Arguments go by position, so a Checkpoint
// must pass 1 and 0 for reads and key to reach its value.
ReplayEvent Event(ReplayEventKind kind, uint32_t time, uint32_t reads = 1, uint8_t key = 0,
                  uint32_t value = 0) {
  ReplayEvent event;
  event.kind = kind;
  event.time = time;
  event.reads = reads;
  event.key = key;
  event.value = value;
  return event;
}

// Every kind of event, in its short form and its long one.
Replay SampleReplay() {
  Replay replay;
  replay.programVersion = "2.0";
  // 3,600,000 hundredths are 36,000 seconds, so the game starts at 10:00.
  replay.start.hundredthsOfDay = 3'600'000;
  replay.start.options = {1, 1, 2, 1, 2, 20, 0};
  replay.start.keys = {'a', 'd', 9, 8, ' ', '.', '}'};
  replay.start.menuFlags = kMenuFlagReplayGame;
  replay.start.lastLevel = 9;
  replay.start.lastHeight = 6;
  replay.start.randomSeed = 0xDEADBEEF;
  replay.start.randomDraws = kMaxRandomDraws;
  // Must suit the game type in options[0]: the damage test puts 7 here and expects a refusal over
  // the game type.
  replay.start.sequenceKinds = 13;
  replay.start.sequenceSeed = 86'399'999;
  // Marking the first and last byte shows up a read that shifts or shortens the array.
  replay.start.keepBits[0] = 0x81;
  replay.start.keepBits[kKeepBytes - 1] = 0xFF;
  replay.start.visiblePage = 1;
  using K = ReplayEventKind;
  // Times never go back, and equal times (20 twice) make the order count. The steps to 5063 and
  // 5127 are 63 and 64, either side of what six bits hold; keys 0 and 255 are the ends of a byte.
  replay.events = {Event(K::TimeOfDay, 0, 1, 0, 86'399'999),
                   Event(K::Clock, 19, 8),
                   Event(K::Clock, 20, 8),
                   Event(K::Clock, 20, 9),
                   Event(K::Clock, 5000, kMaxReadsInRun),
                   Event(K::PolledKey, 5063, 1, 0),
                   Event(K::PolledKey, 5127, 1, 255),
                   Event(K::ReadKey, 5127, 1, 13),
                   Event(K::KeyAvailable, 300'000),
                   Event(K::Checkpoint, 300'000, 1, 0, 0xFFFFFFFF),
                   Event(K::Clock, kMaxReplayHundredths, 1)};
  // The end has to agree with the events: one Checkpoint among them, and the last one at
  // kMaxReplayHundredths.
  replay.end = {ReplayEnding::Closed, 300'000, 4000, 9, 6, 1, kMaxReplayHundredths};
  return replay;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
  const Replay replay = SampleReplay();
  const std::string bytes = EncodeReplay(replay);
  // The length is given because the text holds a zero byte, where a plain literal would stop after
  // nine. Eight bytes of magic come first, then version 1 in two bytes, low byte first.
  EXPECT_EQ(bytes.substr(0, 10), std::string("MLVXRPL\x1a\x01\x00", 10));
  Replay read;
  std::string error;
  ASSERT_TRUE(DecodeReplay(bytes, read, error)) << error;
  EXPECT_EQ(read.programVersion, replay.programVersion);
  EXPECT_EQ(read.start, replay.start);
  EXPECT_EQ(read.events, replay.events);
  EXPECT_EQ(read.end, replay.end);
}

TEST(ReplayFormat, EveryShorterFileIsRefused) {
  const std::string bytes = EncodeReplay(SampleReplay());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    // Fresh in each round, so a reason left by a shorter prefix cannot pass for this one's.
    Replay read;
    std::string error;
    EXPECT_FALSE(DecodeReplay(bytes.substr(0, size), read, error)) << size;
    EXPECT_FALSE(error.empty());
  }
}

// Where the fields lie in SampleReplay's bytes.
constexpr std::size_t kVersionAt = 8;
// Eight bytes of magic, two of version and one for the text's length make 11; "2.0" adds 3.
// Another programVersion length in the sample moves every offset from here on.
constexpr std::size_t kStartAt = 11 + 3;
constexpr std::size_t kOptionsAt = kStartAt + 4;
constexpr std::size_t kKeysAt = kOptionsAt + 7;
constexpr std::size_t kFlagsAt = kKeysAt + 7;
// Three single bytes (flags, level, height), then the four-byte seed: 32 + 7 = 39.
constexpr std::size_t kDrawsAt = kFlagsAt + 3 + 4;
constexpr std::size_t kKindsAt = kDrawsAt + 4;
constexpr std::size_t kEventsAt = kKindsAt + 5 + kKeepBytes + 1 + 4;

TEST(ReplayFormat, ADamagedFileIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::size_t at;
    uint8_t byte;
    // Only a part of the message, looked for inside the error.
    const char* reason;
  };
  const Case cases[] = {
      {"magic", 0, 'X', "not a Molvex replay"},
      {"another format version", kVersionAt, 2,
       "format version 2; this Molvex plays format version 1"},
      {"a version text that runs on", kVersionAt + 2, 200, "ends too soon"},
      {"a game type beyond Extended", kOptionsAt, 2, "game options"},
      {"a lock delay beyond 50", kOptionsAt + 5, 51, "game options"},
      {"Esc as a play key", kKeysAt + 1, 27, "play keys"},
      {"both menu keys at once", kFlagsAt, 3, "menu flags"},
      {"a level above 9", kFlagsAt + 1, 10, "level or height"},
      {"random draws beyond the bound", kDrawsAt + 3, 0x10, "random draws"},
      {"a sequence of the other game type", kKindsAt, 7, "game type"},
      {"an unknown event", kEventsAt, 0xE6, "unknown kind"},
  };
  const std::string bytes = EncodeReplay(SampleReplay());
  for (const Case& c : cases) {
    // Each case starts from the intact bytes, so its one changed byte alone accounts for the
    // refusal.
    std::string damaged = bytes;
    damaged[c.at] = static_cast<char>(c.byte);
    Replay read;
    std::string error;
    EXPECT_FALSE(DecodeReplay(damaged, read, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ReplayFormat, CountsTimesAndSizeStayInTheirBounds) {
  Replay replay = SampleReplay();
  Replay read;
  std::string error;

  std::string trailing = EncodeReplay(replay) + '\0';
  EXPECT_FALSE(DecodeReplay(trailing, read, error));
  EXPECT_NE(error.find("after its end"), std::string::npos) << error;

  // The sample holds a single Checkpoint event, so an end that claims two contradicts it.
  // EncodeReplay writes such values out as they are, which leaves the refusing to DecodeReplay.
  replay.end.checkpoints = 2;
  EXPECT_FALSE(DecodeReplay(EncodeReplay(replay), read, error));
  EXPECT_NE(error.find("checkpoint count"), std::string::npos) << error;

  // Start afresh, or the wrong checkpoint count would still be in the file and could be refused
  // first.
  replay = SampleReplay();
  replay.events.push_back(Event(ReplayEventKind::Clock, kMaxReplayHundredths + 1));
  // The end moves along with the added event, so the two agree and only the length is out of
  // bounds.
  replay.end.hundredths = kMaxReplayHundredths + 1;
  EXPECT_FALSE(DecodeReplay(EncodeReplay(replay), read, error));
  EXPECT_NE(error.find("longer than a day"), std::string::npos) << error;

  replay = SampleReplay();
  // One more than the sample's fifth event, which is accepted with exactly kMaxReadsInRun.
  replay.events[1].reads = kMaxReadsInRun + 1;
  replay.events[1].time = 1000;
  EXPECT_FALSE(DecodeReplay(EncodeReplay(replay), read, error));
  EXPECT_NE(error.find("clock read"), std::string::npos) << error;

  // All zeros, so the magic is wrong too; expecting "too large" means the size has to be judged
  // before the contents.
  const std::string huge(kMaxReplayFileBytes + 1, '\0');
  EXPECT_FALSE(DecodeReplay(huge, read, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

}  // namespace
}  // namespace molvex
