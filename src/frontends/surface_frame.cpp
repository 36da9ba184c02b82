// The frame in the window's own picture: rendered in place and spread to its whole scale.
#include "frontends/surface_frame.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "console/frame_render.h"

namespace quillow {

void spreadInPlace(std::span<std::uint32_t> pixels, int pitch, int width, int height, int scale,
                   int left, int top) {
  for (int y = height - 1; y >= 0; --y) {
    const std::uint32_t* source = pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    std::uint32_t* first =
        pixels.data() + static_cast<std::ptrdiff_t>(top + y * scale) * pitch + left;
    for (int x = width - 1; x >= 0; --x) {
      const std::uint32_t colour = source[x];
      std::fill(first + x * scale, first + (x + 1) * scale, colour);
    }
    // The row's other copies lie further on still, past every pixel not yet moved.
    for (int dy = 1; dy < scale; ++dy) {
      std::copy(first, first + width * scale, first + static_cast<std::ptrdiff_t>(dy) * pitch);
    }
  }
}

void drawFrameOnSurface(const ScreenView& screen, SDL_Surface* surface) {
  const int width = surface->w, height = surface->h;
  const int scale = std::max(1, std::min(width / kFrameWidth, height / kFrameHeight));
  SDL_Rect target{(width - kFrameWidth * scale) / 2, (height - kFrameHeight * scale) / 2,
                  kFrameWidth * scale, kFrameHeight * scale};
  const std::uint32_t border = borderColour(screen);
  const std::uint32_t paper =
      SDL_MapRGB(surface->format, (border >> 16) & 0xFF, (border >> 8) & 0xFF, border & 0xFF);
  const bool inPlace = surface->format->format == SDL_PIXELFORMAT_RGB888 &&
                       surface->pitch % 4 == 0 && target.x >= 0 && target.y >= 0 &&
                       !SDL_MUSTLOCK(surface);
  if (!inPlace) {
    // A window smaller than the frame, or a picture of another format: through a copy.
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    renderFrame(screen, frame);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        frame.data(), kFrameWidth, kFrameHeight, 32, kFrameWidth * 4, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(surface, nullptr, paper);
    if (from != nullptr) {
      SDL_BlitScaled(from, nullptr, surface, &target);
      SDL_FreeSurface(from);
    }
    return;
  }
  const int pitch = surface->pitch / 4;
  std::span<std::uint32_t> pixels(static_cast<std::uint32_t*>(surface->pixels),
                                  static_cast<std::size_t>(pitch) * height);
  renderFrame(screen, pixels.first(static_cast<std::size_t>(kFrameWidth) * kFrameHeight));
  spreadInPlace(pixels, pitch, kFrameWidth, kFrameHeight, scale, target.x, target.y);
  // The band around the picture, above, below, left and right of it.
  const SDL_Rect bands[] = {{0, 0, width, target.y},
                            {0, target.y + target.h, width, height - target.y - target.h},
                            {0, target.y, target.x, target.h},
                            {target.x + target.w, target.y, width - target.x - target.w, target.h}};
  for (const SDL_Rect& band : bands) {
    if (band.w > 0 && band.h > 0) SDL_FillRect(surface, &band, paper);
  }
}

}  // namespace quillow
