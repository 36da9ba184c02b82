// A learner's stress mark honoured: the word's phonemes with the stress where the mark puts it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillow {

// The vowel a stress mark (' or U+2019 or U+0301 right after a vowel) marks in the word,
// counted from 0 among the word's vowels; nothing when the word carries no such mark.
std::optional<int> markedVowel(std::u32string_view word);

// The vowel espeak-ng's mnemonics stress, counted from 0 among their vowels.
std::optional<int> stressedVowel(std::string_view mnemonics);

// espeak-ng's mnemonics of the plain word with the stress moved to vowel `vowel`: the newly
// stressed vowel takes its letter's full sound and the one that lost the stress is reduced
// as unstressed Russian vowels are. Nothing when the mnemonics' vowels do not pair with the
// spelling's one for one.
std::optional<std::string> restressedMnemonics(std::string_view mnemonics,
                                               std::u32string_view plainWord, int vowel);

}  // namespace quillow
