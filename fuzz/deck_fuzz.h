// The checks shared by the deck readers' fuzz targets: what a reader takes is storable, and a
// deck written back from it reads back the same.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_press.h"
#include "cyrillic/expression_field.h"
#include "cyrillic/letter_codes.h"
#include "cyrillic/russian_keys.h"
#include "exchange/cyrillic_text.h"
#include "exchange/deck_pairs.h"
#include "exchange/delimited_text.h"
#include "exchange/kvtml_file.h"
#include "fuzz_check.h"

namespace quillow::fuzzing {

inline bool storable(const WordPair& pair) {
  const auto fits = [](const std::string& field) {
    // Blanks at the ends stay where the file quotes them, as the pair entry keeps them.
    return !field.empty() && field.size() <= static_cast<std::size_t>(kMaxExpressionLength);
  };
  if (!fits(pair.english) || !fits(pair.russian)) return false;
  for (char c : pair.english) {
    if (!isEnglishFieldKey(KeyPress::character(static_cast<std::uint8_t>(c)))) return false;
  }
  for (char c : pair.russian) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 128) {
      if (byte > 174) return false;
      continue;
    }
    // A look-alike ("b" for Ь, "H" for Н, typed with other keys) or a mark typed as itself.
    const bool lookAlike =
        std::any_of(kLookAlikeLetters.begin(), kLookAlikeLetters.end(),
                    [&](const LookAlikeLetter& alike) { return alike.latin == c; });
    const RussianKeyResult typed = classifyRussianKey(KeyPress::character(byte));
    if (!lookAlike && (typed.kind != RussianKeyResult::Kind::Plain || typed.byte != byte))
      return false;
  }
  return true;
}

inline int fuzzDeckReader(DeckFormat format, const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DeckPairs read;
  try {
    read = readDeckPairs(bytes, format);
  } catch (const DeckRefused&) {
    return 0;
  }
  std::size_t refused = 0;
  for (int count : read.refusedByReason) refused += static_cast<std::size_t>(count);
  FUZZ_CHECK(refused == read.refusals.size());
  std::vector<UnicodePair> unicode;
  for (const WordPair& pair : read.pairs) {
    FUZZ_CHECK(storable(pair));
    const auto russian = russianAsUnicode(pair.russian);
    FUZZ_CHECK(russian.has_value());
    unicode.push_back({pair.english, *russian});
  }
  if (read.pairs.empty()) return 0;
  const DeckPairs again = readDeckPairs(deckText(format, "fuzz", unicode), format);
  FUZZ_CHECK(again.refusals.empty());
  FUZZ_CHECK(again.stressMarksDropped == 0);
  FUZZ_CHECK(again.blankEndsTrimmed == 0);
  FUZZ_CHECK(again.pairs == read.pairs);
  // Without the header, the pairs alone read back the same, unless the first pair itself
  // names both languages ("English" and "русский") and so reads as the columns' names, or
  // no Russian field holds a letter (blanks and marks alone), so that no column shows Russian.
  const bool russianLetters =
      std::any_of(read.pairs.begin(), read.pairs.end(), [](const WordPair& pair) {
        return std::any_of(pair.russian.begin(), pair.russian.end(), [](char c) {
          return static_cast<std::uint8_t>(c) >= 128 || (c >= 'A' && c <= 'Z') ||
                 (c >= 'a' && c <= 'z');
        });
      });
  if (format != DeckFormat::Kvtml && russianLetters &&
      !isHeaderRow({unicode[0].english, unicode[0].russian})) {
    const DeckPairs plain =
        readDeckPairs(deckText(format, "fuzz", unicode, DeckHeader::Plain), format);
    FUZZ_CHECK(plain.refusals.empty());
    FUZZ_CHECK(plain.pairs == read.pairs);
  }
  return 0;
}

}  // namespace quillow::fuzzing
