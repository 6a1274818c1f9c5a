#pragma once

// The audio device behind the speaker. Tone changes are stamped by the
// caller and rendered on SDL's audio thread; without a device every call is
// a no-op and the game runs silently.
//
// SDL's audio thread wakes for every buffer, paused or not, so the device is
// closed while nothing sounds: a keeper thread closes it once the renderer
// has been idle for a while and opens it again, off the game's thread, when
// a tone comes. The tone still starts a latency after its stamp, because
// the renderer places it by the clock of the reopened device.

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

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
  SDL_AudioDeviceID OpenDevice();
  void KeepDevice();

  bool usable = false;
  std::mutex lock;
  std::condition_variable changed;
  std::unique_ptr<ToneRenderer> renderer;
  std::thread keeper;
  // Guarded by lock.
  SDL_AudioDeviceID device = 0;
  int idleBlocks = 0;
  bool quit = false;
  bool lost = false;
};

}  // namespace molvex
