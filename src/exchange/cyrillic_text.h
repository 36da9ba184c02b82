// Russian text in the program's bytes and in Unicode, both ways, from the one letter table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillow {

// A letter of the Russian alphabet (А-я, Ё, ё): the 66 the program stores.
bool isRussianLetter(char32_t codePoint);

// The byte that stores the Russian letter (a letter code or a Latin look-alike), or nothing
// for a code point that is not one of the 66.
std::optional<std::uint8_t> storedRussianLetter(char32_t codePoint);

// A stored Russian field as real Cyrillic: letter codes through the letter table, the Latin
// look-alikes as their Russian letters, other printable bytes as they are. Nothing when a
// byte has no Unicode form (a control byte, or 175-255).
std::optional<std::string> russianAsUnicode(std::string_view stored);

}  // namespace quillow
