#include "platform/os/audio_errors.h"

#include <dlfcn.h>

namespace molvex {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// ALSA reports a machine without a sound card in ten lines on standard
// error, every time a device is tried. SDL loads the library itself; giving
// it a silent error handler first keeps the console clean.
void QuietAudioSystemErrors() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(ErrorHandler);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
  // The library stays loaded: SDL is about to use it, and the handler with it.
}

}  // namespace molvex
