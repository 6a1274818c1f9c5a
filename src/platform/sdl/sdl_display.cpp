#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/present.h"
#include "platform/sdl/compose_cache.h"
#include "platform/sdl/session_bus.h"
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

// The first window pixel showing page pixel from or one after it.
int FirstShowing(int from, int pictureSize, int pageSize) {
  return (2 * from * pictureSize + pageSize - 1) / (2 * pageSize);
}

SDL_Rect WindowArea(const PictureRect& picture, const PageRect& area) {
  const int left = FirstShowing(area.left, picture.width, kScreenWidth);
  const int right = FirstShowing(area.right, picture.width, kScreenWidth);
  const int top = FirstShowing(area.top, picture.height, kScreenHeight);
  const int bottom = FirstShowing(area.bottom, picture.height, kScreenHeight);
  return {picture.x + left, picture.y + top, right - left, bottom - top};
}

// Window pixels at the seam of two page pixels show both: a change to one
// page pixel redraws those beside it too.
PageRect Widened(const PageRect& area) {
  if (area.right <= area.left || area.bottom <= area.top) return area;
  return {std::max(area.left - 1, 0), std::max(area.top - 1, 0),
          std::min(area.right + 1, kScreenWidth), std::min(area.bottom + 1, kScreenHeight)};
}

// The smallest part of area where the page differs from what the window
// shows (empty when nothing does); that part of shown takes the page's pixels.
PageRect TakeDifference(const uint8_t* page, std::vector<uint8_t>& shown, const PageRect& area) {
  PageRect difference;
  const auto width = static_cast<std::size_t>(area.right - area.left);
  for (int y = area.top; y < area.bottom; ++y) {
    const auto offset = static_cast<std::size_t>(y * kScreenWidth + area.left);
    const uint8_t* now = page + offset;
    uint8_t* before = shown.data() + offset;
    if (std::memcmp(now, before, width) == 0) continue;
    int left = 0;
    while (now[left] == before[left]) ++left;
    int right = static_cast<int>(width);
    while (now[right - 1] == before[right - 1]) --right;
    difference.Add({area.left + left, y, area.left + right, y + 1});
    std::memcpy(before, now, width);
  }
  return difference;
}

// Blacks out what lies around the picture; the picture itself is drawn over.
void FillBars(SDL_Surface* surface, const PictureRect& picture) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const int right = picture.x + picture.width;
  const int bottom = picture.y + picture.height;
  const SDL_Rect bars[] = {{0, 0, surface->w, picture.y},
                           {0, bottom, surface->w, surface->h - bottom},
                           {0, picture.y, picture.x, picture.height},
                           {right, picture.y, surface->w - right, picture.height}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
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

// Without a socket named by WAYLAND_DISPLAY (a path) or a runtime folder to
// find the default one in, no Wayland display can be reached.
bool WaylandSessionNamed() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display != nullptr && display[0] == '/') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && runtime[0] != '\0';
}

// The player's choice of driver may be a list.
bool NamesX11(const char* drivers) {
  std::string lower(drivers);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("x11") != std::string::npos;
}

}  // namespace

bool StartVideo(std::string& errorMessage) {
  DeclineSessionBusLaunch();
  if (const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    if (NamesX11(chosen)) OfferComposeCache();
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    errorMessage = SDL_GetError();
    return false;
  }
  std::string reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (IsInvisibleDriver(name)) continue;
    if (std::strcmp(name, "wayland") == 0 && !WaylandSessionNamed()) {
      // The Wayland library says so on standard error itself, uninvited.
      reasons += (reasons.empty() ? "" : ", ") + std::string("wayland not available (no session)");
      continue;
    }
    if (std::strcmp(name, "x11") == 0) OfferComposeCache();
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
  // No renderer: the picture is scaled straight into the window's own
  // surface, and only the part of it that changed goes to the display
  // server. A still screen is never redrawn.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window = SDL_CreateWindow("MolVeX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                            kDefaultHeight, SDL_WINDOW_RESIZABLE);
  if (!window || !SDL_GetWindowSurface(window)) {
    errorMessage = SDL_GetError();
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  SetWindowIcon(window);
  damaged = true;
  return true;
}

void SdlDisplay::Close() {
  if (signSurface) SDL_FreeSurface(signSurface);
  signSurface = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
}

void SdlDisplay::Present(const GraphicsDevice& gfx, int page, const PageRect& changed) {
  if (!window) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  const PictureRect picture = LetterboxRect(surface->w, surface->h);
  if (picture.width <= 0 || picture.height <= 0) return;
  // The bars stay black in the window's surface until it is exposed or
  // resized.
  const std::array<Rgb, kPaletteSize> colours = gfx.PresentedPalette();
  const bool whole =
      damaged || !(picture == shownPicture) || colours != shownColours || shownPixels.empty();
  if (shownPixels.empty())
    shownPixels.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  shownColours = colours;
  const PageRect different =
      TakeDifference(gfx.PagePixels(page), shownPixels, whole ? PageRect::Whole() : changed);
  if (whole) FillBars(surface, picture);
  SDL_Rect update = WindowArea(picture, whole ? PageRect::Whole() : Widened(different));
  DrawPicture(gfx, page, surface, picture, update);
  if (pauseSign) update = Union(update, DrawPauseSign(surface, picture));
  if (whole) update = {0, 0, surface->w, surface->h};
  if (update.w > 0 && update.h > 0) SDL_UpdateWindowSurfaceRects(window, &update, 1);
  shownPicture = picture;
  damaged = false;
}

void SdlDisplay::DrawPicture(const GraphicsDevice& gfx, int page, SDL_Surface* surface,
                             const PictureRect& picture, const SDL_Rect& target) {
  if (target.w <= 0 || target.h <= 0) return;
  scaler.Resize(picture.width, picture.height);
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || format->Rloss != 0 || format->Gloss != 0 ||
      format->Bloss != 0) {
    // An unusual window format: let SDL convert and scale the whole page.
    std::vector<uint32_t> argb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    ConvertPageArea(gfx, page, PageRect::Whole(), PackPalette(gfx, kArgbFormat), argb.data());
    SDL_Surface* staging = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!staging) return;
    SDL_Rect all{picture.x, picture.y, picture.width, picture.height};
    SDL_BlitScaled(staging, nullptr, surface, &all);
    SDL_FreeSurface(staging);
    return;
  }
  const std::array<Rgb, kPaletteSize> palette = gfx.PresentedPalette();
  const PixelFormat screen{format->Rshift, format->Gshift, format->Bshift, format->Amask};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const uint8_t* pagePixels = gfx.PagePixels(page);
  auto rowAt = [surface](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<std::ptrdiff_t>(y) * surface->pitch);
  };
  // Window rows showing the same page rows alike (two or three at the usual
  // sizes) are worked out once and copied.
  const int from = target.x - picture.x;
  const int to = from + target.w;
  ScaleTap lastRow{-1, -1, -1};
  for (int y = target.y; y < target.y + target.h; ++y) {
    const ScaleTap& down = scaler.RowTap(y - picture.y);
    uint32_t* row = rowAt(y);
    if (down == lastRow) {
      std::memcpy(row + target.x, rowAt(y - 1) + target.x,
                  static_cast<std::size_t>(target.w) * sizeof(uint32_t));
      continue;
    }
    lastRow = down;
    scaler.ScaleRow(pagePixels, y - picture.y, from, to, palette, screen, row + picture.x);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

SDL_Rect SdlDisplay::DrawPauseSign(SDL_Surface* surface, const PictureRect& picture) {
  if (!signSurface) {
    sign = molvex::DrawPauseSign();
    signSurface = SDL_CreateRGBSurfaceWithFormatFrom(sign.argb.data(), sign.width, sign.height, 32,
                                                     sign.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!signSurface) return {};
    SDL_SetSurfaceBlendMode(signSurface, SDL_BLENDMODE_NONE);
  }
  const PictureRect place = PauseSignRect(picture, sign.width, sign.height);
  SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_BlitScaled(signSurface, nullptr, surface, &target);
  return {place.x, place.y, place.width, place.height};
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
