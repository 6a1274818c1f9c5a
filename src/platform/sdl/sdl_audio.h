#pragma once

// The audio device behind the speaker. Tone changes are stamped by the
// caller and rendered on SDL's audio thread; without a device every call is
// a no-op and the game runs silently.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/sdl/tone_renderer.h"

namespace molvex {

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  // Returns false when there is no usable device.
  bool Open();
  void Close();
  void SetTone(uint64_t micros, uint16_t hz);

 private:
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device = 0;
  std::mutex lock;
  std::unique_ptr<ToneRenderer> renderer;
};

}  // namespace molvex
