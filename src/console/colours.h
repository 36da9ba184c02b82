// The 64 EGA display colours, the default palette and the colours of the text screen.
#pragma once

#include <array>
#include <cstdint>

namespace quillow {

// 0xRRGGBB of EGA colour 0-63: bits 0-2 blue, green, red at two thirds, bits 3-5 at one third.
constexpr std::uint32_t egaColour(int colour) {
  auto level = [colour](int primaryBit, int secondaryBit) -> std::uint32_t {
    return ((colour >> primaryBit) & 1) * 0xAAu + ((colour >> secondaryBit) & 1) * 0x55u;
  };
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

inline constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                 56, 57, 58, 59, 60, 61, 62, 63};

// Colour 0-15 of the text screen as a colour display shows it.
constexpr std::uint32_t textColour(int colour) { return egaColour(kDefaultPalette[colour & 15]); }

}  // namespace quillow
