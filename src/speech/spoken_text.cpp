// Turning the program's Russian bytes into the text espeak-ng speaks.
#include "speech/spoken_text.h"

#include "console/utf8_codec.h"
#include "exchange/cyrillic_text.h"

namespace quillow {

namespace {

// The marks, and the brackets that espeak-ng would take for phonemes written [[ ]].
bool isLeftOut(char32_t codePoint) {
  return codePoint == U'\'' || codePoint == 0x2019 || codePoint == 0x0301 || codePoint == U'[' ||
         codePoint == U']';
}

}  // namespace

std::string spokenText(std::string_view russianUtf8) {
  std::string text;
  std::size_t at = 0;
  while (at < russianUtf8.size()) {
    const std::size_t start = at;
    const char32_t codePoint = nextCodePoint(russianUtf8, at);
    // A byte that is not UTF-8 is left out: espeak-ng would only stumble on it.
    if (codePoint == kReplacementCharacter && utf8LetterLength(russianUtf8, start) == 0) continue;
    if (!isLeftOut(codePoint)) text.append(russianUtf8.substr(start, at - start));
  }
  return text;
}

std::string russianOfStored(std::string_view stored) {
  if (const std::optional<std::string> cyrillic = russianAsUnicode(stored)) return *cyrillic;
  std::string known;
  for (const char byte : stored) {
    if (russianAsUnicode(std::string_view(&byte, 1))) known += byte;
  }
  return russianAsUnicode(known).value_or("");
}

}  // namespace quillow
