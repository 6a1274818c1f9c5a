#pragma once

// The window: the visual page scaled to a 4:3 picture, letterboxed, in two
// steps (TwoStepTaps): every game pixel equally wide and high, and exactly
// its colour wherever the picture is a whole multiple of the page.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/pause_sign.h"
#include "platform/sdl/picture_scaler.h"

namespace molvex {

// Starts SDL's video on a driver that shows a window. Unless the player names
// a driver (SDL_VIDEODRIVER), the invisible ones SDL falls back to are left
// out: without a display the game must fail, not run unseen.
bool StartVideo(std::string& errorMessage);

class SdlDisplay {
 public:
  static constexpr int kDefaultWidth = 2 * kScreenWidth;
  static constexpr int kDefaultHeight = kDefaultWidth * 3 / 4;
  // Smaller, the 350 lines of the picture would no longer each get a line
  // of the window.
  static constexpr int kMinimumWidth = 640;
  static constexpr int kMinimumHeight = 480;

  SdlDisplay() = default;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;
  ~SdlDisplay();

  // SDL video must be initialised. On failure returns false with SDL's message.
  bool Open(std::string& errorMessage);
  void Close();
  SDL_Window* Window() const { return window; }

  // Shows the page in the window; only its part changed (in page pixels)
  // is drawn and sent, unless the whole window must be drawn again.
  void Present(const GraphicsDevice& gfx, int page, const PageRect& changed);
  // The window was exposed or resized: the next present redraws the bars too.
  void Invalidate() { damaged = true; }
  void ToggleFullscreen();
  bool Fullscreen() const;
  // The "Paused" sign over the picture, drawn by the window alone.
  void SetPauseSign(bool shown);

 private:
  // Scales the page's pixels into the window surface over target.
  void DrawPicture(const GraphicsDevice& gfx, int page, SDL_Surface* surface,
                   const PictureRect& picture, const SDL_Rect& target);
  // Returns where the sign went.
  SDL_Rect DrawPauseSign(SDL_Surface* surface, const PictureRect& picture);

  SDL_Window* window = nullptr;
  // Made the first time the sign is shown; the surface uses sign's pixels.
  PauseSignImage sign;
  SDL_Surface* signSurface = nullptr;
  bool pauseSign = false;
  PictureScaler scaler;
  // The palette indices and colours the window shows, to find what really
  // changed when the other page is shown.
  std::vector<uint8_t> shownPixels;
  std::array<Rgb, kPaletteSize> shownColours{};
  PictureRect shownPicture;
  bool damaged = true;
  int windowedWidth = kDefaultWidth;
  int windowedHeight = kDefaultHeight;
};

}  // namespace molvex
