// Splitting a Russian field into words and giving each marked word its marked stress.
#include "speech/speech_input.h"

#include "console/utf8_codec.h"
#include "speech/marked_stress.h"
#include "speech/spoken_text.h"

namespace quillow {

namespace {

// Cuts a field into alternating runs of word and non-word characters and rebuilds it run by run.
// Marks count as word characters, so each stays beside the vowel it belongs to. Only a marked word
// costs an extra query to the voice for its mnemonics.
bool isWordPart(char32_t c) {
  return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё' || c == U'\'' || c == 0x2019 ||
         c == 0x0301;
}

std::string utf8OfText(std::u32string_view text) {
  std::string bytes;
  for (const char32_t c : text) bytes += utf8Of(c);
  return bytes;
}

std::string spokenWord(EspeakVoice& voice, std::u32string_view word) {
  const std::string plain = spokenText(utf8OfText(word));
  const std::optional<int> marked = markedVowel(word);
  if (!marked) return plain;
  std::string mnemonics = voice.mnemonics(plain);
  while (!mnemonics.empty() && mnemonics.front() == ' ') mnemonics.erase(0, 1);
  while (!mnemonics.empty() && mnemonics.back() == ' ') mnemonics.pop_back();
  // When the mnemonics show no stress at all, the two differ and the word goes on to be
  // restressed.
  if (stressedVowel(mnemonics) == marked) return plain;
  const std::u32string plainWord = codePointsOf(plain);
  // The index counted in the marked word also holds for the plain one, since dropping marks
  // removes no vowel.
  const std::optional<std::string> moved = restressedMnemonics(mnemonics, plainWord, *marked);
  return moved ? "[[" + *moved + "]]" : plain;
}

}  // namespace

std::string speechInput(EspeakVoice& voice, std::string_view russianUtf8) {
  const std::u32string text = codePointsOf(russianUtf8);
  std::string input;
  std::size_t at = 0;
  while (at < text.size()) {
    const bool word = isWordPart(text[at]);
    // The first character always matches its own class, so each run has at least one character and
    // the loop advances.
    std::size_t end = at;
    while (end < text.size() && isWordPart(text[end]) == word) ++end;
    const std::u32string_view run(text.data() + at, end - at);
    input += word ? spokenWord(voice, run) : spokenText(utf8OfText(run));
    at = end;
  }
  return input;
}

}  // namespace quillow
