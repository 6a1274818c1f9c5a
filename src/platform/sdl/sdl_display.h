#pragma once

// The window: the visual page scaled to a 4:3 picture, letterboxed, with
// nearest-neighbour sampling so every screen pixel keeps its exact colour.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/letterbox.h"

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

  // Shows the page in the window.
  void Present(const GraphicsDevice& gfx, int page);
  // The window was exposed or resized: the next present redraws the bars too.
  void Invalidate() { damaged = true; }
  void ToggleFullscreen();
  bool Fullscreen() const;
  // The "Paused" sign over the picture, drawn by the window alone.
  void SetPauseSign(bool shown);

 private:
  void UpdateTexture(const GraphicsDevice& gfx, int page);
  void DrawPauseSign(const PictureRect& picture);

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Made the first time the sign is shown.
  SDL_Texture* signTexture = nullptr;
  int signWidth = 0;
  int signHeight = 0;
  bool pauseSign = false;
  std::vector<uint32_t> argb;
  PictureRect shownPicture;
  bool damaged = true;
  int windowedWidth = kDefaultWidth;
  int windowedHeight = kDefaultHeight;
};

}  // namespace molvex
