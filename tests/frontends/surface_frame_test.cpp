// The frame drawn into the window's own picture: the in-place spread against a plain copy for
// small pictures at every placement that fits, and whole screens drawn into SDL surfaces of the
// window's sizes (in place) and of sizes and formats that go through a copy.
#include "frontends/surface_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "console/frame_render.h"
#include "harness.h"
#include "window_picture.h"

namespace quillow::testing {
namespace {

TEST(SpreadInPlace, GivesThePlainEnlargementAtEveryScaleAndPlacementThatFits) {
  const int width = 5, height = 3;
  for (int scale = 1; scale <= 3; ++scale) {
    // The second pitch leaves three spare pixels in each row, so left runs from 0 to 3 there and
    // stays 0 with the exact pitch. The two spare rows let top run from 0 to 2.
    for (int pitch : {width * scale, width * scale + 3}) {
      const int rows = height * scale + 2;
      for (int top = 0; top + height * scale <= rows; ++top) {
        for (int left = 0; left + width * scale <= pitch; ++left) {
          // The filler lies outside the picture's values, 100 to 114, so a target pixel that was
          // never written counts as wrong.
          std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitch) * rows, 0xDEAD);
          // The small picture starts packed at the front of the buffer, with rows of `width`
          // pixels and not of `pitch`. Source and target share this buffer and can overlap, so a
          // result is right only if no source pixel is overwritten before its last use.
          for (int i = 0; i < width * height; ++i) pixels[static_cast<std::size_t>(i)] = 100 + i;
          spreadInPlace(pixels, pitch, width, height, scale, left, top);
          long wrong = 0;
          for (int y = 0; y < height * scale; ++y) {
            for (int x = 0; x < width * scale; ++x) {
              // Integer division maps a target pixel back to its source: at scale 2, x = 3 and y =
              // 2 give 100 + 1 * 5 + 1 = 106.
              const std::uint32_t want = 100 + (y / scale) * width + x / scale;
              wrong += pixels[static_cast<std::size_t>(top + y) * pitch + left + x] != want;
            }
          }
          EXPECT_EQ(wrong, 0) << "scale " << scale << " pitch " << pitch << " at " << left << ","
                              << top;
        }
      }
    }
  }
}

// `placement` is the expected result, given as left edge, top edge and scale; it goes to the
// comparison and not to the drawing call.
struct SurfaceCase {
  const char* name;
  int width;
  int height;
  Uint32 format;
  FramePlacement placement;
};

class DrawFrameOnSurface : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(DrawFrameOnSurface, ShowsTheScreenAtItsWholeScaleCentredOnTheBorderColour) {
  const SurfaceCase& c = GetParam();
  TempFolder folder;
  ProgramRun run(folder);
  run.run("");  // the title screen
  const ScreenView view = run.console().view();
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  // The reference is the same view rendered at single size; compareWindow gets it together with
  // the expected placement.
  renderFrame(view, frame);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  // Starts the surface in a colour of its own, so that parts the drawing leaves untouched, the
  // border included, can be told from painted ones.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
  drawFrameOnSurface(view, surface);
  xsession::WindowPicture picture{0, 0, c.width, c.height, {}};
  for (int y = 0; y < c.height; ++y) {
    // SDL's pitch counts bytes and may be larger than width * 4, so the row address is worked out
    // on a byte pointer before the cast to pixels.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < c.width; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      // Unpacking through the surface's format brings both pixel formats to the same 0xRRGGBB
      // layout, in which the fill colour above would read 0x123456.
      SDL_GetRGB(row[x], surface->format, &r, &g, &b);
      picture.pixels.push_back(static_cast<std::uint32_t>(r) << 16 | g << 8 | b);
    }
  }
  SDL_FreeSurface(surface);
  const Comparison compared = compareWindow(picture, frame, c.placement, borderColour(view));
  EXPECT_EQ(compared.pictureMismatches, 0) << compared.first;
  EXPECT_EQ(compared.borderMismatches, 0) << compared.first;
}

// Offsets are half of what the scaled 640x350 frame leaves over: 1400 - 1280 = 120 gives 60. At
// 1279x699 double size misses by one pixel, so the scale drops to 1 and 639 / 2 rounds down to
// 319. A surface smaller than the frame gets negative offsets, (600 - 640) / 2 = -20, which crop
// the frame equally on both sides.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, DrawFrameOnSurface,
    ::testing::Values(
        SurfaceCase{"TwiceExactly", 1280, 700, SDL_PIXELFORMAT_RGB888, {0, 0, 2}},
        SurfaceCase{"TwiceInABand", 1400, 760, SDL_PIXELFORMAT_RGB888, {60, 30, 2}},
        SurfaceCase{"ThriceOnFullHd", 1920, 1080, SDL_PIXELFORMAT_RGB888, {0, 15, 3}},
        SurfaceCase{"OnceWithAWideBand", 1279, 699, SDL_PIXELFORMAT_RGB888, {319, 174, 1}},
        SurfaceCase{"SmallerThanTheFrameCentred", 600, 300, SDL_PIXELFORMAT_RGB888, {-20, -25, 1}},
        SurfaceCase{"AnotherPixelFormat", 1280, 700, SDL_PIXELFORMAT_ABGR8888, {0, 0, 2}}),
    caseName<SurfaceCase>);

}  // namespace
}  // namespace quillow::testing
