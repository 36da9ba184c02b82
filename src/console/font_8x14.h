// The character shapes that both screens draw text with.
#pragma once

#include <array>
#include <cstdint>

namespace quillow {

using Glyph8x14 = std::array<std::uint8_t, 14>;

// Code-page order; row 0 is the top pixel line, bit 7 the leftmost pixel.
extern const std::array<Glyph8x14, 256> kFont8x14;

}  // namespace quillow
