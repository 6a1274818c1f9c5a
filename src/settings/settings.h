#pragma once

// The seven Game Options values, as HIGH.MLV stores them; GameLayout holds
// what follows from them.

#include <cstdint>

namespace molvex {

struct Settings {
  int8_t gameType = 0;           // 0 "Standard", 1 "Extended"
  int8_t pieceType = 0;          // 0 "Solid", 1 "Segmented"
  int8_t pieceColours = 0;       // 0 "Changing", 1..5 "Levels 0,1".."Levels 8,9"
  int8_t backgroundType = 0;     // 0 "Open", 1 "Closed"
  int8_t backgroundPattern = 3;  // 0 "None", 1 "Lines", 2 "Circles", 3 "Moire"
  int8_t lockDelay = 40;         // hundredths a resting piece waits before it locks
  int8_t soundOn = 1;            // 0 "Off", 1 "On"

  bool SoundOn() const { return soundOn == 1; }
};

}  // namespace molvex
