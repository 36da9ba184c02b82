// Moving the stress in espeak-ng's Russian mnemonics to the vowel a learner marked.
#include "speech/marked_stress.h"

#include <array>
#include <vector>

namespace quillow {

namespace {

// Pairs the vowel letters of a Russian word with the vowel phonemes of its mnemonics, purely by
// order. The letters give the index of the marked vowel, the phonemes give the index of the
// stressed one, and the rewriting step walks both lists together to swap sounds. Both sides must
// therefore count vowels alike, which is why phonemes that stand for no vowel letter are filtered
// out in one shared scan.
struct VowelSounds {
  char32_t letter;
  const char* stressed;
  const char* unstressed;
};

// Lower case; the full sound under the stress and the reduced one without it, as espeak-ng
// writes them.
constexpr std::array<VowelSounds, 10> kVowels = {{
    {U'а', "a", "V"},
    {U'о', "o", "V"},
    {U'у', "u", "u"},
    {U'ы', "y", "y"},
    {U'э', "e", "I"},
    {U'и', "i", "i"},
    {U'е', "e", "I"},
    {U'ё', "8", "o"},
    {U'я', "a", "I"},
    {U'ю', "u", "u"},
}};

char32_t lowerRussian(char32_t c) {
  if (c >= U'А' && c <= U'Я') return c + (U'а' - U'А');
  // Ё lies outside the contiguous А to Я block, so the fixed offset above cannot reach it.
  if (c == U'Ё') return U'ё';
  return c;
}

const VowelSounds* vowelOf(char32_t c) {
  const char32_t lower = lowerRussian(c);
  for (const VowelSounds& vowel : kVowels) {
    if (vowel.letter == lower) return &vowel;
  }
  return nullptr;
}

bool isMark(char32_t c) { return c == U'\'' || c == 0x2019 || c == 0x0301; }

bool isStressSign(char c) { return c == '\'' || c == ',' || c == '%'; }

bool isVowelPhoneme(char c) {
  return std::string_view("aAV@o8eEiIyuU").find(c) != std::string_view::npos;
}

struct PhonemeVowel {
  std::size_t at = 0;
  std::size_t length = 0;
  bool stressed = false;
};

// The vowels of the mnemonics in order; the short @- that espeak-ng puts between consonants
// and the non-syllabic I^ it gives a soft sign before a consonant stand for no vowel letter
// and are passed over.
std::vector<PhonemeVowel> phonemeVowels(std::string_view mnemonics) {
  std::vector<PhonemeVowel> vowels;
  bool stressNext = false;
  for (std::size_t at = 0; at < mnemonics.size(); ++at) {
    const char c = mnemonics[at];
    if (c == '\'') stressNext = true;
    if (!isVowelPhoneme(c)) continue;
    // A pending stress sign is not used up here, so it passes on to the next vowel that counts.
    if (at + 1 < mnemonics.size() && (mnemonics[at + 1] == '-' || mnemonics[at + 1] == '^'))
      continue;
    std::size_t length = 1;
    // A following # belongs to the vowel, so replacing the vowel later removes both characters.
    if (at + 1 < mnemonics.size() && mnemonics[at + 1] == '#') length = 2;
    vowels.push_back(PhonemeVowel{at, length, stressNext});
    stressNext = false;
    at += length - 1;
  }
  return vowels;
}

}  // namespace

std::optional<int> markedVowel(std::u32string_view word) {
  int vowels = 0;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (vowelOf(word[k]) == nullptr) continue;
    // In замо'к the first vowel has no mark after it and is counted, so the mark on the second
    // returns 1.
    if (k + 1 < word.size() && isMark(word[k + 1])) return vowels;
    ++vowels;
  }
  return std::nullopt;
}

std::optional<int> stressedVowel(std::string_view mnemonics) {
  const std::vector<PhonemeVowel> vowels = phonemeVowels(mnemonics);
  for (std::size_t k = 0; k < vowels.size(); ++k) {
    if (vowels[k].stressed) return static_cast<int>(k);
  }
  return std::nullopt;
}

// With z'amVk, замок and vowel 1, the old sign is dropped, the a that loses the stress becomes V,
// and the second vowel becomes 'o, which gives zVm'ok.
std::optional<std::string> restressedMnemonics(std::string_view mnemonics,
                                               std::u32string_view plainWord, int vowel) {
  std::vector<const VowelSounds*> letters;
  for (const char32_t c : plainWord) {
    if (const VowelSounds* sounds = vowelOf(c)) letters.push_back(sounds);
  }
  const std::vector<PhonemeVowel> vowels = phonemeVowels(mnemonics);
  // Pairing is by position alone, so with unequal counts a sound could land on the wrong vowel.
  if (vowels.size() != letters.size() || vowel < 0 || vowel >= static_cast<int>(vowels.size()))
    return std::nullopt;
  std::string moved;
  std::size_t next = 0;
  for (std::size_t k = 0; k < vowels.size(); ++k) {
    for (; next < vowels[k].at; ++next) {
      // Every old sign goes, secondary ones too, so the one added below is the only stress left.
      if (!isStressSign(mnemonics[next])) moved += mnemonics[next];
    }
    const std::string_view own = mnemonics.substr(vowels[k].at, vowels[k].length);
    if (static_cast<int>(k) == vowel) {
      moved += '\'';
      moved += letters[k]->stressed;
    } else if (vowels[k].stressed) {
      moved += letters[k]->unstressed;
    } else {
      moved += own;
    }
    next = vowels[k].at + vowels[k].length;
  }
  for (; next < mnemonics.size(); ++next) {
    if (!isStressSign(mnemonics[next])) moved += mnemonics[next];
  }
  return moved;
}

}  // namespace quillow
