// The terminal's reading of the graphics screen into cells, beside rendering the same screen to
// the window's pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/frame_render.h"
#include "console/host_files.h"
#include "console/utf8_codec.h"
#include "cyrillic/glyph_table.h"
#include "frontends/cell_classifier.h"
#include "frontends/headless_display.h"
#include "kit/framed_box.h"

namespace quillow {
namespace {

// A pair entry's worth of work: 19 rows of text, every letter picture twice (94) and a
// bevelled panel.
GraphicsScreen busyGraphicsScreen() {
  HeadlessDisplay display;
  PosixHostFiles files;
  FixedClock clock;
  Console console(display, files, clock);
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  console.SetColours(15, 1);
  for (int row = 1; row <= 19; ++row) {
    console.MoveCursor(row, 1);
    console.PrintText(std::string(70, static_cast<char>('A' + row)));
  }
  // Row 20: the letters side by side, as a word is drawn; rows 21 and 22: three pixels right
  // of the grid and sixteen apart, as on the keyboard template.
  for (int k = 0; k < kLetterCount; ++k) {
    GlyphImage image{};
    image[0] = 16;
    writeLetterRows(kLetterShapes[static_cast<std::size_t>(k)], image);
    console.BlitXor(8 * k, 14 * 19 + 1, image);
    const int column = 2 + 2 * (k % 38);
    console.BlitXor(8 * (column - 1) + 3, 14 * (20 + k / 38) + 1, image);
  }
  console.SetColours(std::nullopt, 3);
  drawBevelPanel(console, 80, 310, 600, 348);
  return console.graphicsScreen();
}

GraphicsScreen randomPixels() {
  GraphicsScreen graphics;
  std::mt19937 random(20261221);
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x)
      graphics.setPixel(x, y, static_cast<std::uint8_t>(random() % 16));
  }
  return graphics;
}

// Times the reading, and counts the cells it read as Cyrillic letters ("letters").
void readCells(benchmark::State& state, const GraphicsScreen& graphics) {
  CellGrid grid;
  for (auto _ : state) {
    grid = graphicsScreenCells(graphics);
    benchmark::DoNotOptimize(grid.cells.data());
  }
  int letters = 0;
  for (const TerminalCell& cell : grid.cells) {
    std::size_t at = 0;
    const char32_t first = cell.text.empty() ? U' ' : nextCodePoint(cell.text, at);
    letters += first >= 0x0400 && first <= 0x04FF ? 1 : 0;
  }
  state.counters["letters"] = letters;
}

// The reference: what the window does with the same screen.
void renderPixels(benchmark::State& state, const GraphicsScreen& graphics) {
  const TextScreen text;
  const ScreenView view{ScreenMode::GraphicsScreen, &text, &graphics};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  for (auto _ : state) {
    renderFrame(view, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void TerminalCellsOfABusyGraphicsScreen(benchmark::State& state) {
  readCells(state, busyGraphicsScreen());
}
BENCHMARK(TerminalCellsOfABusyGraphicsScreen)->Unit(benchmark::kMillisecond);

void WindowPixelsOfABusyGraphicsScreen(benchmark::State& state) {
  renderPixels(state, busyGraphicsScreen());
}
BENCHMARK(WindowPixelsOfABusyGraphicsScreen)->Unit(benchmark::kMillisecond);

void TerminalCellsOfRandomPixels(benchmark::State& state) { readCells(state, randomPixels()); }
BENCHMARK(TerminalCellsOfRandomPixels)->Unit(benchmark::kMillisecond);

void WindowPixelsOfRandomPixels(benchmark::State& state) { renderPixels(state, randomPixels()); }
BENCHMARK(WindowPixelsOfRandomPixels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillow
