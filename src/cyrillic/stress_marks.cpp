// Finding the vowels of stored Russian through the letter table, and dropping their marks.
#include "cyrillic/stress_marks.h"

#include "cyrillic/letter_codes.h"

namespace quillow {

namespace {

// Drops stress apostrophes from stored Russian by turning the byte before each one back into its
// UTF-8 letter and looking that up here.
constexpr std::string_view kRussianVowels = "АЕЁИОУЫЭЮЯаеёиоуыэюя";

bool isVowelLetter(std::string_view utf8) {
  // Each vowel takes two bytes in UTF-8, so steps of 2 compare only at letter starts.
  for (std::size_t at = 0; at + utf8.size() <= kRussianVowels.size(); at += 2) {
    if (kRussianVowels.substr(at, utf8.size()) == utf8) return true;
  }
  return false;
}

}  // namespace

bool isStoredRussianVowel(std::uint8_t byte) {
  if (isLetterCode(byte)) return isVowelLetter(kLetterShapes[byte - kFirstLetterCode].utf8);
  for (const LookAlikeLetter& letter : kLookAlikeLetters) {
    if (static_cast<std::uint8_t>(letter.latin) == byte) return isVowelLetter(letter.utf8);
  }
  return false;
}

std::string withoutStressMarks(std::string_view stored) {
  std::string plain;
  for (std::size_t k = 0; k < stored.size(); ++k) {
    // Looks back in the stored text, not in plain: in a'' the second apostrophe follows an
    // apostrophe and stays.
    const bool mark = stored[k] == '\'' && k > 0 &&
                      isStoredRussianVowel(static_cast<std::uint8_t>(stored[k - 1]));
    if (!mark) plain += stored[k];
  }
  return plain;
}

}  // namespace quillow
