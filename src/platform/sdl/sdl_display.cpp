#include "platform/sdl/sdl_display.h"

#include <cstring>

#include "platform/present.h"
#include "platform/sdl/pause_sign.h"
#ifdef MOLVEX_WINDOW_ICON
#include "window_icon.h"
#endif

namespace molvex {
namespace {

bool IsInvisibleDriver(const char* name) {
  for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(name, invisible) == 0) return true;
  }
  return false;
}

// The page's pixels come out as 0xffRRGGBB, which is also XRGB8888. In the
// window's own format the software renderer scales the picture with a plain
// stretch instead of converting every pixel on the way.
Uint32 TextureFormat(SDL_Window* window) {
  return SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                    : SDL_PIXELFORMAT_ARGB8888;
}

// The icon the build drew from the block images, for the task bar and the
// window's title; a build without it keeps the system's.
void SetWindowIcon(SDL_Window* window) {
#ifdef MOLVEX_WINDOW_ICON
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(kWindowIconPixels), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#else
  static_cast<void>(window);
#endif
}

}  // namespace

bool StartVideo(std::string& errorMessage) {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    errorMessage = SDL_GetError();
    return false;
  }
  std::string reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (IsInvisibleDriver(name)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    reasons += (reasons.empty() ? "" : ", ") + std::string(SDL_GetError());
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  errorMessage = "No available video device: " + reasons;
  return false;
}

SdlDisplay::~SdlDisplay() { Close(); }

bool SdlDisplay::Open(std::string& errorMessage) {
  // SDL's software renderer straight into the window: scaling a 640x350
  // picture is cheap, and it spares the GL driver's start-up time and
  // memory, several times the whole game's. A still screen is never redrawn.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  window = SDL_CreateWindow("MolVeX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                            kDefaultHeight, SDL_WINDOW_RESIZABLE);
  if (window) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer) {
    texture = SDL_CreateTexture(renderer, TextureFormat(window), SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
  }
  // Opaque pixels either way; without blending the copy can take SDL's
  // plain stretch.
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (!texture) {
    errorMessage = SDL_GetError();
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  SetWindowIcon(window);
  argb.assign(kScreenWidth * kScreenHeight, 0xff000000u);
  damaged = true;
  return true;
}

void SdlDisplay::Close() {
  if (signTexture) SDL_DestroyTexture(signTexture);
  signTexture = nullptr;
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}

void SdlDisplay::Present(const GraphicsDevice& gfx, int page) {
  if (!window) return;
  UpdateTexture(gfx, page);
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  const PictureRect picture = LetterboxRect(outputWidth, outputHeight);
  const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
  // The bars stay black in the window's buffer until it is exposed or
  // resized.
  if (damaged || !(picture == shownPicture)) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  if (pauseSign) DrawPauseSign(picture);
  SDL_RenderPresent(renderer);
  shownPicture = picture;
  damaged = false;
}

void SdlDisplay::UpdateTexture(const GraphicsDevice& gfx, int page) {
  constexpr int kRowBytes = kScreenWidth * sizeof(uint32_t);
  void* pixels = nullptr;
  int pitch = 0;
  // Straight into the texture where its rows are packed: one copy less.
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    if (pitch == kRowBytes) {
      ConvertPageToArgb(gfx, page, static_cast<uint32_t*>(pixels));
    } else {
      ConvertPageToArgb(gfx, page, argb.data());
      for (int y = 0; y < kScreenHeight; ++y) {
        std::memcpy(static_cast<uint8_t*>(pixels) + y * pitch, argb.data() + y * kScreenWidth,
                    kRowBytes);
      }
    }
    SDL_UnlockTexture(texture);
    return;
  }
  ConvertPageToArgb(gfx, page, argb.data());
  SDL_UpdateTexture(texture, nullptr, argb.data(), kRowBytes);
}

void SdlDisplay::DrawPauseSign(const PictureRect& picture) {
  if (!signTexture) {
    const PauseSignImage sign = molvex::DrawPauseSign();
    signTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    sign.width, sign.height);
    if (!signTexture) return;
    SDL_SetTextureBlendMode(signTexture, SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(signTexture, nullptr, sign.argb.data(),
                      sign.width * static_cast<int>(sizeof(uint32_t)));
    signWidth = sign.width;
    signHeight = sign.height;
  }
  const PictureRect place = PauseSignRect(picture, signWidth, signHeight);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer, signTexture, nullptr, &target);
}

bool SdlDisplay::Fullscreen() const {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDisplay::SetPauseSign(bool shown) {
  if (shown == pauseSign) return;
  pauseSign = shown;
  // The whole window again: the picture under a sign taken away must come
  // back as it was.
  damaged = true;
}

void SdlDisplay::ToggleFullscreen() {
  if (!window) return;
  if (Fullscreen()) {
    SDL_SetWindowFullscreen(window, 0);
    // Not every window manager (nor a bare X server) gives the window its
    // old size back by itself.
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
  } else {
    SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  damaged = true;
}

}  // namespace molvex
