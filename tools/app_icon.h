// The program's icon: the letter picture of Я from the blank picture file, yellow on EGA blue in a
// light cyan frame, drawn on the console's graphics screen and scaled by whole pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillow {

// The sizes of the icons installed for the desktop, in pixels a side.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The letter's code, and the side of the picture that is scaled up for the larger sizes.
inline constexpr int kIconLetter = 173;  // Я
inline constexpr int kIconBaseSide = 16;

// How a size is made: a picture of `side` pixels, each shown as `scale` x `scale`.
struct IconLayout {
  int side = kIconBaseSide;
  int scale = 1;
};
IconLayout iconLayout(int size);

// The icon of `size` x `size` pixels (0xRRGGBB, row by row), its letter picture built from the
// blank picture file in `dataFolder`. Raises the console's error when that file cannot be read.
std::vector<std::uint32_t> appIconPixels(const std::string& dataFolder, int size);

}  // namespace quillow
