// Frame conversion from cells or attributes to display colours.
#include "console/frame_render.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "console/font_8x14.h"

namespace quillow {

namespace {

// Four pixels of display colour, stored at once.
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));

// For each byte of a glyph line, which of its 8 pixels are ink (all ones) and which paper (all
// zeros), so that a glyph line is two masked stores without a branch.
struct alignas(16) InkMasks {
  std::array<std::array<std::uint32_t, 8>, 256> masks{};
  constexpr InkMasks() {
    for (int bits = 0; bits < 256; ++bits) {
      for (int bit = 0; bit < 8; ++bit)
        masks[bits][bit] = (bits & (0x80 >> bit)) ? 0xFFFFFFFFu : 0u;
    }
  }
};
constexpr InkMasks kInkMasks;

Pixels4 load(const std::uint32_t* p) {
  Pixels4 value;
  std::memcpy(&value, p, sizeof value);
  return value;
}
void store(std::uint32_t* p, Pixels4 value) { std::memcpy(p, &value, sizeof value); }

Pixels4 splat(std::uint32_t colour) { return Pixels4{colour, colour, colour, colour}; }

// The 16 text colours, worked out once.
struct TextColours {
  std::array<std::uint32_t, 16> colours{};
  constexpr TextColours() {
    for (int c = 0; c < 16; ++c) colours[c] = textColour(c);
  }
};
constexpr TextColours kTextColours;

// Pixel row by pixel row, each written from left to right: one glyph line of a cell is two
// four-pixel stores of paper with the ink bits swapped in.
void renderText(const TextScreen& text, std::uint32_t* __restrict out) {
  constexpr int kCellHeight = GraphicsScreen::kCellHeight;
  std::array<const std::uint8_t*, TextScreen::kColumns> glyphs{};
  std::array<Pixels4, TextScreen::kColumns> paper{};
  std::array<Pixels4, TextScreen::kColumns> difference{};
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const TextCell& cell = text.cell(row, column);
      glyphs[column - 1] = kFont8x14[cell.character].data();
      const std::uint32_t background = kTextColours.colours[cell.background & 15];
      paper[column - 1] = splat(background);
      difference[column - 1] = splat(background ^ kTextColours.colours[cell.foreground & 15]);
    }
    for (int line = 0; line < kCellHeight; ++line) {
      std::uint32_t* p = out + ((row - 1) * kCellHeight + line) * kFrameWidth;
      for (int column = 0; column < TextScreen::kColumns; ++column, p += 8) {
        const std::uint32_t* mask = kInkMasks.masks[glyphs[column][line]].data();
        store(p, paper[column] ^ (difference[column] & load(mask)));
        store(p + 4, paper[column] ^ (difference[column] & load(mask + 4)));
      }
    }
  }
  // The cursor: two lines of ink near the bottom of its cell.
  if (text.cursorVisible && text.cursorRow >= 1 && text.cursorRow <= TextScreen::kRows &&
      text.cursorColumn >= 1 && text.cursorColumn <= TextScreen::kColumns) {
    const TextCell& cell = text.cell(text.cursorRow, text.cursorColumn);
    const std::uint32_t ink = kTextColours.colours[cell.foreground & 15];
    for (int line = 11; line <= 12; ++line) {
      std::uint32_t* p = out + ((text.cursorRow - 1) * kCellHeight + line) * kFrameWidth +
                         (text.cursorColumn - 1) * 8;
      for (int bit = 0; bit < 8; ++bit) p[bit] = ink;
    }
  }
}

// The display colour of each of the 16 attributes through the palette.
std::array<std::uint32_t, 16> attributeColours(const GraphicsScreen& graphics) {
  std::array<std::uint32_t, 16> colours{};
  for (int a = 0; a < 16; ++a) colours[a] = egaColour(graphics.palette[a]);
  return colours;
}

// Two pixels at a time through a table of every pair of attributes.
void renderGraphicsPairs(const GraphicsScreen& graphics, std::uint32_t* __restrict out) {
  const std::array<std::uint32_t, 16> colours = attributeColours(graphics);
  std::array<std::uint64_t, 256> pairs{};
  for (int left = 0; left < 16; ++left) {
    for (int right = 0; right < 16; ++right) {
      const std::uint32_t two[2] = {colours[left], colours[right]};
      std::memcpy(&pairs[left | (right << 4)], two, sizeof two);
    }
  }
  const std::uint8_t* __restrict pixels = graphics.pixels().data();
  const std::size_t count = graphics.pixels().size();
  for (std::size_t i = 0; i < count; i += 2) {
    const std::uint64_t pair = pairs[pixels[i] | (pixels[i + 1] << 4)];
    std::memcpy(out + i, &pair, sizeof pair);
  }
}

#if defined(__x86_64__)
// Sixteen pixels at a time: each colour channel of 16 attributes is one byte shuffle.
__attribute__((target("ssse3"))) void renderGraphicsShuffled(const GraphicsScreen& graphics,
                                                             std::uint32_t* __restrict out) {
  const std::array<std::uint32_t, 16> colours = attributeColours(graphics);
  alignas(16) std::uint8_t red[16], green[16], blue[16];
  for (int a = 0; a < 16; ++a) {
    red[a] = static_cast<std::uint8_t>(colours[a] >> 16);
    green[a] = static_cast<std::uint8_t>(colours[a] >> 8);
    blue[a] = static_cast<std::uint8_t>(colours[a]);
  }
  const __m128i redTable = _mm_load_si128(reinterpret_cast<const __m128i*>(red));
  const __m128i greenTable = _mm_load_si128(reinterpret_cast<const __m128i*>(green));
  const __m128i blueTable = _mm_load_si128(reinterpret_cast<const __m128i*>(blue));
  const __m128i zero = _mm_setzero_si128();
  const std::uint8_t* pixels = graphics.pixels().data();
  const std::size_t count = graphics.pixels().size();
  for (std::size_t i = 0; i < count; i += 16) {
    const __m128i attributes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i r = _mm_shuffle_epi8(redTable, attributes);
    const __m128i g = _mm_shuffle_epi8(greenTable, attributes);
    const __m128i b = _mm_shuffle_epi8(blueTable, attributes);
    // Bytes blue, green, red, 0 in memory: 0x00RRGGBB on this little-endian machine.
    const __m128i blueGreenLow = _mm_unpacklo_epi8(b, g), blueGreenHigh = _mm_unpackhi_epi8(b, g);
    const __m128i redLow = _mm_unpacklo_epi8(r, zero), redHigh = _mm_unpackhi_epi8(r, zero);
    __m128i* target = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(target, _mm_unpacklo_epi16(blueGreenLow, redLow));
    _mm_storeu_si128(target + 1, _mm_unpackhi_epi16(blueGreenLow, redLow));
    _mm_storeu_si128(target + 2, _mm_unpacklo_epi16(blueGreenHigh, redHigh));
    _mm_storeu_si128(target + 3, _mm_unpackhi_epi16(blueGreenHigh, redHigh));
  }
}
#endif

void renderGraphicsFast(const GraphicsScreen& graphics, std::uint32_t* __restrict out) {
  static_assert(GraphicsScreen::kWidth * GraphicsScreen::kHeight % 16 == 0);
#if defined(__x86_64__)
  static const bool canShuffle = __builtin_cpu_supports("ssse3");
  if (canShuffle) {
    renderGraphicsShuffled(graphics, out);
    return;
  }
#endif
  renderGraphicsPairs(graphics, out);
}

}  // namespace

void renderFrame(const ScreenView& screen, std::span<std::uint32_t> out) {
  if (screen.mode == ScreenMode::TextScreen) {
    renderText(*screen.text, out.data());
  } else {
    renderGraphicsFast(*screen.graphics, out.data());
  }
}

void renderFramePortable(const ScreenView& screen, std::span<std::uint32_t> out) {
  if (screen.mode == ScreenMode::TextScreen) {
    renderText(*screen.text, out.data());
  } else {
    renderGraphicsPairs(*screen.graphics, out.data());
  }
}

std::uint32_t borderColour(const ScreenView& screen) {
  return screen.mode == ScreenMode::TextScreen ? textColour(screen.text->border)
                                               : egaColour(ega::kBlack);
}

}  // namespace quillow
