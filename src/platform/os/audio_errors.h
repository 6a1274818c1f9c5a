#pragma once

// Keeping the sound system's own complaints off standard error.

namespace molvex {

// Called before SDL opens its audio: a machine without a sound card then
// plays silently without filling the console.
void QuietAudioSystemErrors();

}  // namespace molvex
