// UTF-8 text to code points and back: the program's one codec, built on utf8proc.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillow {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length (1-4 bytes) of the UTF-8 letter that starts at `at`, or 0 where none does: a stray
// or missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or the end.
std::size_t utf8LetterLength(std::string_view text, std::size_t at);

// The code point at `at` (before the end); `at` moves past it. A byte that starts no letter
// reads as U+FFFD and `at` moves past that byte alone.
char32_t nextCodePoint(std::string_view utf8, std::size_t& at);

// Every code point of the text, read as `nextCodePoint` reads them.
std::u32string codePointsOf(std::string_view utf8);

// Where the last letter of the text starts (0 for an empty text); a byte that starts no letter
// counts as one.
std::size_t lastLetterStart(std::string_view utf8);

// The UTF-8 bytes of a code point; "" beyond U+10FFFF.
std::string utf8Of(char32_t codePoint);

}  // namespace quillow
