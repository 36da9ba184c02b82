// The 47 Russian letters stored as one byte 128-174 each, with their shapes.
#pragma once

#include <array>
#include <cstdint>

namespace quillow {

inline constexpr int kFirstLetterCode = 128;
inline constexpr int kLastLetterCode = 174;
inline constexpr int kLetterCount = kLastLetterCode - kFirstLetterCode + 1;

constexpr bool isLetterCode(int byte) { return byte >= kFirstLetterCode && byte <= kLastLetterCode; }

struct LetterShape {
  std::uint8_t code = 0;
  bool capital = false;
  const char* utf8 = "";                 // the letter itself, for displays that have it
  std::array<std::uint8_t, 10> rows{};   // pixel rows 0-9, bit 7 leftmost
};

// In code order: kLetterShapes[code - 128].
extern const std::array<LetterShape, kLetterCount> kLetterShapes;

}  // namespace quillow
