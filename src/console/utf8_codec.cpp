// The UTF-8 codec: utf8proc's checked decoding and its encoding of one code point.
#include "console/utf8_codec.h"

#include <utf8proc.h>

namespace quillow {

namespace {

// The letter at `at` and its length, or a negative length where none starts.
utf8proc_ssize_t decodedAt(std::string_view text, std::size_t at, utf8proc_int32_t& codePoint) {
  codePoint = 0;
  // The end gives 0, which both callers treat like a negative error.
  if (at >= text.size()) return 0;
  // Passing the bytes that remain keeps a letter cut off by the end from being read beyond it.
  return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                          static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
}

}  // namespace

std::size_t utf8LetterLength(std::string_view text, std::size_t at) {
  utf8proc_int32_t codePoint = 0;
  const utf8proc_ssize_t length = decodedAt(text, at, codePoint);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

char32_t nextCodePoint(std::string_view utf8, std::size_t& at) {
  utf8proc_int32_t codePoint = 0;
  const utf8proc_ssize_t length = decodedAt(utf8, at, codePoint);
  if (length <= 0) {
    // Moving on even here lets the loops over a text end: E2 82 41 reads as U+FFFD, U+FFFD, A.
    ++at;
    return kReplacementCharacter;
  }
  at += static_cast<std::size_t>(length);
  return static_cast<char32_t>(codePoint);
}

std::u32string codePointsOf(std::string_view utf8) {
  std::u32string codePoints;
  for (std::size_t at = 0; at < utf8.size();) codePoints += nextCodePoint(utf8, at);
  return codePoints;
}

// Reads from the front, so that stray bytes split just as in nextCodePoint: for 61 D0 B1 the start
// goes 0, then 1, and 1 is returned.
std::size_t lastLetterStart(std::string_view utf8) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    start = at;
    nextCodePoint(utf8, at);
  }
  return start;
}

std::string utf8Of(char32_t codePoint) {
  utf8proc_uint8_t bytes[4] = {};
  // The length is 0 for a code point out of range, hence the empty string; U+0000 gives one zero
  // byte.
  const utf8proc_ssize_t length =
      utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

}  // namespace quillow
