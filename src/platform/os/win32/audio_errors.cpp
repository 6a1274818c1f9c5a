#include "platform/os/audio_errors.h"

namespace molvex {

// Windows' audio APIs write nothing to a program's console: a machine
// without a device only makes SDL's open fail, which the game takes as
// silence.
void QuietAudioSystemErrors() {}

}  // namespace molvex
