#include "platform/sdl/sdl_audio.h"

#include <dlfcn.h>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_trace.h"

namespace molvex {
namespace {

constexpr int kSampleRate = 48000;
// 10 ms exactly, so drivers that pace themselves in whole milliseconds
// (the disk writer) keep the nominal rate.
constexpr int kBufferSamples = 480;
// About a tenth of full scale: the speaker was never loud.
constexpr int16_t kAmplitude = 3000;
// Beyond one buffer the latency covers the callbacks' jitter and what a
// device running fast gains on the clock during one sound (the renderer
// catches up only in the silences).
constexpr uint64_t kJitterMarginMicros = 15000;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a machine without a sound card in ten lines on standard
// error, every time a device is tried. SDL loads the library itself; giving
// it a silent error handler first keeps the console clean.
void QuietAlsaErrors() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(ErrorHandler);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
  // The library stays loaded: SDL is about to use it, and the handler with it.
}

}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlAudio::Callback;
  wanted.userdata = this;
  // No changes allowed: SDL then hands the callback exactly kBufferSamples
  // and rebuffers for a driver that wants another size. Letting it change
  // the size is unsafe in SDL 2.26 with drivers that need a power of two
  // (the dummy driver): it rounds the size up but keeps the scratch buffer
  // at the size asked for, and every callback writes past its end.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const uint64_t bufferMicros = uint64_t{kBufferSamples} * 1000000u / kSampleRate;
  renderer =
      std::make_unique<ToneRenderer>(kSampleRate, kAmplitude, bufferMicros + kJitterMarginMicros);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlAudio::Close() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  renderer.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::SetTone(uint64_t micros, uint16_t hz) {
  if (device == 0) return;
  if constexpr (kTraceEnabled) Trace("tone", micros, hz);
  std::lock_guard<std::mutex> guard(lock);
  renderer->Push({micros, hz});
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> guard(audio.lock);
  audio.renderer->Render(reinterpret_cast<int16_t*>(stream), length / 2, RawClockMicros());
}

}  // namespace molvex
