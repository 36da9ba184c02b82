// Draws the program's icon with the console: a frame, a fill and one letter picture by XOR.
#include "app_icon.h"

#include "console/clock.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/frame_render.h"
#include "console/host_files.h"
#include "cyrillic/glyph_table.h"
#include "frontends/headless_display.h"

namespace quillow {

namespace {

constexpr int kFieldAttribute = 1;   // blue; the letter's attribute 15 XOR 1 shows yellow
constexpr int kFrameAttribute = 11;  // light cyan

}  // namespace

IconLayout iconLayout(int size) {
  const int scale = size >= 2 * kIconBaseSide ? size / kIconBaseSide : 1;
  return IconLayout{size / scale, scale};
}

std::vector<std::uint32_t> appIconPixels(const std::string& dataFolder, int size) {
  const IconLayout layout = iconLayout(size);
  HeadlessDisplay display;
  PosixHostFiles files(dataFolder);
  FixedClock clock;
  Console console(display, files, clock);
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  GlyphTable glyphs;
  buildGlyphTable(console, "blank1.rus", glyphs);

  const int side = layout.side;
  console.FillRect(0, 0, side - 1, side - 1, kFieldAttribute);
  console.DrawRect(0, 0, side - 1, side - 1, kFrameAttribute);
  // The letter's ink is 8 pixels wide on image rows 1-9: centred in the frame.
  console.BlitXor((side - 8) / 2, (side - 9) / 2 - 1, glyphs.image(kIconLetter));

  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  renderFrame(console.view(), frame);
  std::vector<std::uint32_t> icon(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      icon[static_cast<std::size_t>(y) * size + x] =
          frame[static_cast<std::size_t>(y / layout.scale) * kFrameWidth + x / layout.scale];
    }
  }
  return icon;
}

}  // namespace quillow
