// The 16 colours by their PC names, the 64 EGA display colours, the default palette and the
// colours of the text screen.
#pragma once

#include <array>
#include <cstdint>

namespace quillow {

// The 16 colours of the text screen, which are also the graphics screen's attributes as the
// default palette shows them. The first eight are the backgrounds of the text screen. On the
// graphics screen a background is an EGA display colour; for black, blue, green, cyan, red,
// magenta and light grey that colour has the same number as here.
namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
}  // namespace colour

// The EGA display colours (0-63) that the program sets by number through the palette.
namespace ega {
inline constexpr int kBlack = 0;
}  // namespace ega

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
