// The Russian letters: 47 stored as codes 128-174 with their shapes, 19 as Latin look-alikes.
#pragma once

#include <array>
#include <cstdint>

namespace quillow {

inline constexpr int kFirstLetterCode = 128;
inline constexpr int kLastLetterCode = 174;
inline constexpr int kLetterCount = kLastLetterCode - kFirstLetterCode + 1;

constexpr bool isLetterCode(int byte) {
  return byte >= kFirstLetterCode && byte <= kLastLetterCode;
}

struct LetterShape {
  std::uint8_t code = 0;
  bool capital = false;
  const char* utf8 = "";                // the letter itself, for displays that have it
  std::array<std::uint8_t, 10> rows{};  // pixel rows 0-9, bit 7 leftmost
};

// In code order: kLetterShapes[code - 128].
extern const std::array<LetterShape, kLetterCount> kLetterShapes;

// A Russian letter stored as the Latin byte of the same look ("a" for а, "b" for Ь).
struct LookAlikeLetter {
  char latin = 0;
  const char* utf8 = "";  // the Russian letter it stands for
};

inline constexpr int kLookAlikeCount = 19;
extern const std::array<LookAlikeLetter, kLookAlikeCount> kLookAlikeLetters;

}  // namespace quillow
