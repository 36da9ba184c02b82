// The Unicode side of the letters, derived from the letter table and its look-alikes.
#include "exchange/cyrillic_text.h"

#include <array>
#include <map>

#include "cyrillic/letter_codes.h"
#include "exchange/unicode_text.h"

namespace quillow {

namespace {

// Holds the letter table in both directions, from stored byte to UTF-8 and from code point to
// stored byte. Both maps are filled together from the same two source tables, on first use, and
// only read afterwards. storedRussianLetter looks a letter up one way, with isRussianLetter
// resting on it, and russianAsUnicode goes the other way.
struct UnicodeLetters {
  std::array<std::string, 256> utf8OfByte{};  // empty: the byte stands for itself or nothing
  std::map<char32_t, std::uint8_t> byteOfLetter;
};

char32_t onlyCodePoint(std::string_view utf8) {
  std::size_t at = 0;
  return nextCodePoint(utf8, at);
}

UnicodeLetters buildUnicodeLetters() {
  UnicodeLetters letters;
  for (const LetterShape& shape : kLetterShapes) {
    letters.utf8OfByte[shape.code] = shape.utf8;
    letters.byteOfLetter[onlyCodePoint(shape.utf8)] = shape.code;
  }
  for (const LookAlikeLetter& alike : kLookAlikeLetters) {
    const auto byte = static_cast<std::uint8_t>(alike.latin);
    // The slot of an ordinary Latin letter now holds a Russian one, so this table suits Russian
    // fields only; English text read through it would come out partly Cyrillic.
    letters.utf8OfByte[byte] = alike.utf8;
    letters.byteOfLetter[onlyCodePoint(alike.utf8)] = byte;
  }
  return letters;
}

const UnicodeLetters& unicodeLetters() {
  static const UnicodeLetters letters = buildUnicodeLetters();
  return letters;
}

}  // namespace

bool isRussianLetter(char32_t codePoint) { return storedRussianLetter(codePoint).has_value(); }

std::optional<std::uint8_t> storedRussianLetter(char32_t codePoint) {
  const auto& table = unicodeLetters().byteOfLetter;
  const auto found = table.find(codePoint);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> russianAsUnicode(std::string_view stored) {
  const UnicodeLetters& letters = unicodeLetters();
  std::string text;
  text.reserve(stored.size() * 2);
  for (char c : stored) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Asked before the printable range, because the look-alikes are printable ASCII themselves and
    // would otherwise be copied as Latin letters.
    if (!letters.utf8OfByte[byte].empty()) {
      text += letters.utf8OfByte[byte];
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      // One such byte gives up the whole field, with no partial text returned. An empty field is
      // different: it yields an empty string.
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace quillow
