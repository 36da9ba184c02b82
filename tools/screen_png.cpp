// PNG output of a frame through libpng.
#include "screen_png.h"

#include <png.h>

#include <vector>

#include "console/frame_render.h"

namespace quillow {

// Turns a screen or a pixel buffer into an RGB PNG. A screen is first rendered into a buffer of
// exactly one frame, which then takes the same path as any other picture. That path refuses a
// buffer whose size does not match.
bool writeScreenPng(const ScreenView& screen, const std::string& path) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  renderFrame(screen, pixels);
  return writePixelsPng(pixels, kFrameWidth, kFrameHeight, path);
}

bool writePixelsPng(std::span<const std::uint32_t> pixels, int width, int height,
                    const std::string& path) {
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  std::vector<png_byte> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The casts keep the low eight bits, so 0x12AB34 becomes the bytes 0x12, 0xAB, 0x34 and
    // anything above bit 23 is dropped.
    rgb[i * 3] = static_cast<png_byte>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<png_byte>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<png_byte>(pixels[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return written != 0;
}

}  // namespace quillow
