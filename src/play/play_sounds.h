#pragma once

// The sounds of play, played whole on the speaker (the callers check the
// Sound setting).

namespace molvex {

class Platform;

// 1800, 1000, 300 and 600 Hz for 1, 1, 2 and 2 ms, when a piece locks.
void PlayLockSound(Platform& platform);
// Twenty pairs of rising tones, 18 ms each, when the level goes up.
void PlayLevelUpTune(Platform& platform);

}  // namespace molvex
