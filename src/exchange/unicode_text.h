// UTF-8 text of the exchanged files: checking it, its code points, normal form and stress marks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/utf8_codec.h"

namespace quillow {

inline constexpr char32_t kStressMark = 0x0301;  // combining acute accent
inline constexpr char32_t kNoBreakSpace = 0x00A0;

// The line (from 1) of the first byte that is not valid UTF-8, or 0 when the text is valid.
std::size_t firstInvalidUtf8Line(std::string_view bytes);

// The text in normal form C (a decomposed й is one letter) with every stress mark dropped;
// the marks dropped are added to `stressMarksDropped`.
std::string normalisedText(std::string_view utf8, int& stressMarksDropped);

}  // namespace quillow
