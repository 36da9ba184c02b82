// Frame conversion speed: one text screen and one graphics screen turned into display pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "console/frame_render.h"

namespace quillow {
namespace {

// One 32-bit value per display pixel; the cast comes first so that the product is computed in
// size_t, not int.
std::vector<std::uint32_t> frameBuffer() {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
}

// Every cell holds a character in its own colours, the cursor shown: the most work a text
// frame can take.
TextScreen busyTextScreen() {
  TextScreen text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      // The character code stays within 32 to 255, the foreground within 0 to 15 and the
      // background within 0 to 7: row 1, column 1 gives 113, 2 and 1.
      text.cell(row, column) = TextCell{static_cast<std::uint8_t>(32 + (row * 80 + column) % 224),
                                        static_cast<std::uint8_t>((row + column) % 16),
                                        static_cast<std::uint8_t>(row % 8)};
    }
  }
  text.cursorVisible = true;
  text.cursorRow = 12;
  text.cursorColumn = 40;
  return text;
}

GraphicsScreen busyGraphicsScreen() {
  GraphicsScreen graphics;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      // The x * y term breaks up the even 8 x 14 blocks, and the remainder keeps the value within
      // 0 to 15: x = 9, y = 15 gives (1 + 1 + 135) % 16 = 9.
      graphics.setPixel(x, y, static_cast<std::uint8_t>((x / 8 + y / 14 + x * y) % 16));
    }
  }
  graphics.palette[0] = 3;
  return graphics;
}

void RenderTextFrame(benchmark::State& state) {
  const TextScreen text = busyTextScreen();
  const GraphicsScreen graphics;
  // The view holds pointers, so both screens must outlive the loop; the graphics screen stays as
  // constructed.
  const ScreenView view{ScreenMode::TextScreen, &text, &graphics};
  std::vector<std::uint32_t> out = frameBuffer();
  for (auto _ : state) {
    renderFrame(view, out);
    // Together with the clobber below, this keeps the compiler from dropping pixel writes that
    // nothing reads.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderTextFrame)->Unit(benchmark::kMicrosecond);

void RenderGraphicsFrame(benchmark::State& state) {
  const TextScreen text;
  const GraphicsScreen graphics = busyGraphicsScreen();
  const ScreenView view{ScreenMode::GraphicsScreen, &text, &graphics};
  std::vector<std::uint32_t> out = frameBuffer();
  for (auto _ : state) {
    renderFrame(view, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // One item is one frame, so the reported rate is frames per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RenderGraphicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillow

BENCHMARK_MAIN();
