// The 47 letter pictures, built once at start-up from the blank picture file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "cyrillic/letter_codes.h"

namespace quillow {

class Console;

// One letter picture in the planar image format that BlitXor draws.
using GlyphImage = std::array<std::uint8_t, 164>;

struct GlyphTable {
  std::array<GlyphImage, kLetterCount> images{};  // indexed by code - 128

  const GlyphImage& image(int code) const { return images[code - kFirstLetterCode]; }
};

// Loads the blank picture file 47 times (the capitals' buffers first, then the small
// letters') and writes each letter's rows into its buffer.
void buildGlyphTable(Console& console, const std::string& blankFile, GlyphTable& table);

// Writes one letter's rows into a buffer that holds the blank picture.
void writeLetterRows(const LetterShape& shape, GlyphImage& image);

}  // namespace quillow
