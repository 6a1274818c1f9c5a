#pragma once

// A replay (an .MLR file): the inputs of one game, from Start Game to its
// end, enough to play it again exactly. The game is deterministic given what
// it reads from the machine, so a replay holds what it read: the clock, the
// keys and the time of day that seeds the pieces, plus the records the game
// starts from. It never holds pictures.
//
// Every number is little-endian. The layout, in order:
//
//   bytes  field
//   8      magic "MLVXRPL" followed by 0x1A
//   2      format version (kReplayFormatVersion); any other is refused
//   1      n, the length of the program's version text (at most 32)
//   n      the program's version, printable ASCII
//   4      the game clock at Start Game, in hundredths since midnight
//   7      Game Options: game type, piece type, piece colours, background
//          type, background pattern, lock delay, sound
//   7      the play keys, in the order of the Set Controls screen
//   1      menu flags: 1 the last game again (Alt+R), 2 last level and
//          height with new pieces (Alt+S)
//   2      the last level and height chosen (what Alt+R and Alt+S use)
//   8      the random generator: its seed, and how many numbers it has
//          given since (at most kMaxRandomDraws)
//   1      piece kinds of the last piece sequence (7, 13, or 0 for none)
//   4      the seed that sequence was drawn from
//   21     the holes of the last starting rows: rows 9..20, columns 0..13,
//          one bit per cell (1 = the block stays), row by row, low bit first
//   1      the visible page (0 or 1)
//   4      L, the length of the events (at most kMaxEventBytes)
//   L      events (below)
//   1      how the game ended (ReplayEnding)
//   4      final score, 2 lines, 1 level, 1 height
//   4      how many checkpoints the events hold
//   4      the last event's time (hundredths since Start Game)
//
// Events. Each starts with a tag byte; d is how many hundredths of the game
// clock passed since the last event (the clock stands still through Pause),
// a varint is 7 bits a byte, low first, at most 4 bytes.
//   0x00..0x9F  clock read: d = tag / 8, the game read the hundredths
//               (tag % 8) + 1 times in a row, all the same value
//   0xA0..0xDF  a key the game polled (KeyAvailable said yes, ReadKeyCode
//               took it): d = tag - 0xA0, then the key byte
//   0xE0        clock read: varint d, varint reads (1..kMaxReadsInRun)
//   0xE1        a key polled: varint d, key byte
//   0xE2        a key read without a poll before it: varint d, key byte
//   0xE3        KeyAvailable said yes, and no read followed: varint d
//   0xE4        the time of day read (a seed): varint d, 4 ms since midnight
//   0xE5        checkpoint, after each landed piece: 4 state hash
// The value of a clock read is the hundredths field of the start time plus
// every d so far. KeyAvailable said no wherever no event says yes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace molvex {

inline constexpr std::string_view kReplayMagic{"MLVXRPL\x1a", 8};
inline constexpr uint16_t kReplayFormatVersion = 1;

// Bounds that keep a stranger's file from costing more than a real game.
constexpr std::size_t kMaxVersionLength = 32;
constexpr uint32_t kMaxEventBytes = 1u << 20;
constexpr std::size_t kMaxReplayFileBytes = kMaxEventBytes + 256;
constexpr uint32_t kMaxRandomDraws = 1u << 24;
constexpr uint32_t kMaxReadsInRun = 1u << 16;
// A game longer than a day is not a game.
constexpr uint32_t kMaxReplayHundredths = 24u * 3600u * 100u;
constexpr int kKeepRows = 12;
constexpr int kKeepFirstRow = 9;
constexpr int kKeepColumns = 14;
constexpr std::size_t kKeepBytes = (kKeepRows * kKeepColumns + 7) / 8;

enum class ReplayEventKind : uint8_t {
  Clock,         // reads: how many reads in a row gave the same value
  PolledKey,     // key
  ReadKey,       // key
  KeyAvailable,  // a yes with no read after it
  TimeOfDay,     // value: ms since midnight
  Checkpoint,    // value: state hash
};

struct ReplayEvent {
  ReplayEventKind kind = ReplayEventKind::Clock;
  // Hundredths since Start Game.
  uint32_t time = 0;
  uint32_t reads = 1;
  uint8_t key = 0;
  uint32_t value = 0;
  bool operator==(const ReplayEvent&) const = default;
};

enum class ReplayEnding : uint8_t {
  GameOver = 0,  // the game-over display and the key after it
  Esc = 1,       // Esc during play
  Closed = 2,    // the window closed (or the process asked to end)
};

struct ReplayStart {
  uint32_t hundredthsOfDay = 0;
  std::array<int8_t, 7> options{};
  std::array<uint8_t, 7> keys{};
  uint8_t menuFlags = 0;
  uint8_t lastLevel = 5;
  uint8_t lastHeight = 0;
  uint32_t randomSeed = 0;
  uint32_t randomDraws = 0;
  uint8_t sequenceKinds = 0;
  uint32_t sequenceSeed = 0;
  std::array<uint8_t, kKeepBytes> keepBits{};
  uint8_t visiblePage = 0;
  bool operator==(const ReplayStart&) const = default;
};

constexpr uint8_t kMenuFlagReplayGame = 1;
constexpr uint8_t kMenuFlagRepeatChoice = 2;

struct ReplayEnd {
  ReplayEnding ending = ReplayEnding::GameOver;
  int32_t score = 0;
  int16_t lines = 0;
  uint8_t level = 0;
  uint8_t height = 0;
  uint32_t checkpoints = 0;
  uint32_t hundredths = 0;
  bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
  std::string programVersion;
  ReplayStart start;
  std::vector<ReplayEvent> events;
  ReplayEnd end;
};

// The file's bytes. Events must be in time order, with times and counts
// inside the bounds above (the recorder keeps them so).
std::string EncodeReplay(const Replay& replay);

// Reads a file's bytes as data from a stranger: every field is checked
// against its bounds. On failure returns false and says why in error, in
// words for the player.
bool DecodeReplay(std::string_view bytes, Replay& replay, std::string& error);

}  // namespace molvex
