// UTF-8 checks through the codec, and the normal form through utf8proc.
#include "exchange/unicode_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace quillow {

// Checks text as UTF-8 and brings it to one normal form, moving through it a whole character at a
// time. The check reports a line number for the user; the normalising step returns a new string
// and counts the stress marks it leaves out.
std::size_t firstInvalidUtf8Line(std::string_view bytes) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = utf8LetterLength(bytes, at);
    // Length 0 marks a bad sequence: in "a", a line end and the byte 0xFF, the answer is 2.
    if (length == 0) return line;
    if (bytes[at] == '\n') ++line;
    at += length;
  }
  return 0;
}

std::string normalisedText(std::string_view utf8, int& stressMarksDropped) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // ASCII is already in normal form and holds no stress mark.
  if (ascii) return std::string(utf8);
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                   static_cast<utf8proc_ssize_t>(utf8.size()), &mapped,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return std::string(utf8);  // not valid UTF-8: the checks refuse it
  // utf8proc allocates the result with malloc, so it must be freed with free, also if an append
  // below throws.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  const std::string_view normal(reinterpret_cast<const char*>(mapped),
                                static_cast<std::size_t>(length));
  std::string kept;
  kept.reserve(normal.size());
  for (std::size_t at = 0; at < normal.size();) {
    const std::size_t start = at;
    // Tested after composing: й is one letter by now, but а with a stress has no composed form, so
    // its mark still stands alone.
    if (nextCodePoint(normal, at) == kStressMark) {
      ++stressMarksDropped;
    } else {
      kept.append(normal.substr(start, at - start));
    }
  }
  return kept;
}

}  // namespace quillow
