#include "platform/sdl/sdl_audio.h"

#include <algorithm>

#include "platform/os/audio_errors.h"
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
// Beyond one buffer the latency covers the callbacks' jitter, what a device
// running fast gains on the clock during one sound (the renderer catches up
// only in the silences) and the reopening of a closed device.
constexpr uint64_t kJitterMarginMicros = 15000;
// Idle buffers before the device is closed: half a second, so that the
// sounds of play, a second or so apart, seldom reopen it and a menu or a
// title keeps it closed.
constexpr int kIdleBlocksBeforeClose = 50;

}  // namespace

SdlAudio::~SdlAudio() { Close(); }

SDL_AudioDeviceID SdlAudio::OpenDevice() {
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
  const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (opened != 0) SDL_PauseAudioDevice(opened, 0);
  return opened;
}

bool SdlAudio::Open() {
  QuietAudioSystemErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const uint64_t bufferMicros = uint64_t{kBufferSamples} * 1000000u / kSampleRate;
  renderer =
      std::make_unique<ToneRenderer>(kSampleRate, kAmplitude, bufferMicros + kJitterMarginMicros);
  const SDL_AudioDeviceID opened = OpenDevice();
  if (opened == 0) {
    renderer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard<std::mutex> guard(lock);
    device = opened;
    idleBlocks = 0;
    quit = false;
    lost = false;
  }
  usable = true;
  keeper = std::thread(&SdlAudio::KeepDevice, this);
  return true;
}

void SdlAudio::Close() {
  if (!usable) return;
  {
    std::lock_guard<std::mutex> guard(lock);
    quit = true;
  }
  changed.notify_all();
  keeper.join();
  // The keeper has stopped: the device is only ours now.
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
  usable = false;
  renderer.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::SetTone(uint64_t micros, uint16_t hz) {
  if (!usable) return;
  bool reopen = false;
  {
    std::lock_guard<std::mutex> guard(lock);
    // A stop in silence changes nothing and must not open the device (the
    // game stops the tone after its sounds even with the sound off); a
    // device that could not be opened again plays nothing.
    if ((hz == 0 && renderer->Idle()) || lost) return;
    if constexpr (kTraceEnabled) Trace("tone", micros, hz);
    renderer->Push({micros, hz});
    idleBlocks = 0;
    reopen = device == 0;
  }
  if (reopen) changed.notify_all();
}

// Closes the device after a while of silence and opens it for the next
// tone. SDL's calls that open and close a device wait for its thread, so
// they run here, never under the lock the callback takes.
void SdlAudio::KeepDevice() {
  std::unique_lock<std::mutex> guard(lock);
  for (;;) {
    changed.wait(guard, [this] {
      return quit || (device != 0 && idleBlocks >= kIdleBlocksBeforeClose) ||
             (device == 0 && !renderer->Idle());
    });
    if (quit) return;
    if (device != 0) {
      const SDL_AudioDeviceID closing = device;
      device = 0;
      guard.unlock();
      SDL_CloseAudioDevice(closing);
      guard.lock();
      if constexpr (kTraceEnabled) Trace("audio-closed", RawClockMicros());
      // Nothing is left to play; the next stream starts a new timeline.
      renderer->Restart();
      continue;
    }
    guard.unlock();
    const SDL_AudioDeviceID opened = OpenDevice();
    guard.lock();
    if constexpr (kTraceEnabled) Trace("audio-opened", RawClockMicros());
    device = opened;
    idleBlocks = 0;
    // A device that no longer opens leaves the game silent, as without one.
    if (opened == 0) {
      lost = true;
      return;
    }
  }
}

void SdlAudio::Callback(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  bool idleLongEnough = false;
  {
    std::lock_guard<std::mutex> guard(audio.lock);
    if (audio.device == 0) {
      // The keeper is closing the device: what is still to play waits for
      // the next one.
      std::fill(stream, stream + length, Uint8{0});
      return;
    }
    audio.renderer->Render(reinterpret_cast<int16_t*>(stream), length / 2, RawClockMicros());
    audio.idleBlocks = audio.renderer->Idle() ? audio.idleBlocks + 1 : 0;
    idleLongEnough = audio.idleBlocks == kIdleBlocksBeforeClose;
  }
  if (idleLongEnough) audio.changed.notify_all();
}

}  // namespace molvex
