// Choosing a deck's English and Russian columns by name, header or content.
#include "exchange/column_choice.h"

#include <algorithm>
#include <vector>

#include "exchange/cyrillic_text.h"
#include "exchange/deck_pairs.h"
#include "exchange/pair_check.h"
#include "exchange/unicode_text.h"

namespace quillow {

namespace {

// The Russian letters in Latin letters, lower case, as a pronunciation would spell them.
constexpr std::string_view kLatinOfLetter[33] = {
    "a", "b", "v", "g", "d",  "e",  "zh", "z",  "i",    "i", "k", "l", "m", "n",  "o",  "p", "r",
    "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya", "e"};

// The Latin spelling of a Cyrillic text; other characters as they are.
std::string latinOf(std::string_view cyrillic) {
  std::string latin;
  for (std::size_t at = 0; at < cyrillic.size();) {
    const char32_t c = nextCodePoint(cyrillic, at);
    if (c >= 0x0410 && c <= 0x042F) {
      latin += kLatinOfLetter[c - 0x0410];
    } else if (c >= 0x0430 && c <= 0x044F) {
      latin += kLatinOfLetter[c - 0x0430];
    } else if (c == 0x0401 || c == 0x0451) {
      latin += kLatinOfLetter[32];
    } else if (c < 0x80) {
      latin += static_cast<char>(c);
    }
  }
  return latin;
}

// What is left of a Latin spelling once the ways of writing one sound meet: letters only, in
// lower case, a and o one vowel, e i y j another, voiced consonants as voiceless, no h, no
// doubled letters. "moloko" and "malako" are both "malaka".
std::string soundKey(std::string_view latin) {
  std::string key;
  for (char c : latin) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c < 'a' || c > 'z') continue;
    switch (c) {
      case 'o':
        c = 'a';
        break;
      case 'e':
      case 'y':
      case 'j':
        c = 'i';
        break;
      case 'b':
        c = 'p';
        break;
      case 'd':
        c = 't';
        break;
      case 'g':
        c = 'k';
        break;
      case 'v':
      case 'w':
        c = 'f';
        break;
      case 'z':
        c = 's';
        break;
      case 'x':
        c = 'k';
        break;
      case 'h':
        continue;
      default:
        break;
    }
    if (key.empty() || key.back() != c) key += c;
  }
  return key;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool holdsRussianLetter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (isRussianLetter(nextCodePoint(text, at))) return true;
  }
  return false;
}

ColumnRole roleOf(const Deck& deck, std::size_t column) {
  return column < deck.roles.size() ? deck.roles[column] : ColumnRole::Unknown;
}

std::optional<std::size_t> columnOfRole(const Deck& deck, ColumnRole role) {
  for (std::size_t k = 0; k < deck.roles.size(); ++k) {
    if (deck.roles[k] == role) return k;
  }
  return std::nullopt;
}

// Every column that may hold a side of a pair, in order: the ones the header does not ignore.
std::vector<std::size_t> pairColumns(const Deck& deck) {
  std::size_t widest = deck.roles.size();
  for (const DeckRow& row : deck.rows) widest = std::max(widest, row.cells.size());
  std::vector<std::size_t> columns;
  for (std::size_t k = 0; k < widest; ++k) {
    if (roleOf(deck, k) != ColumnRole::Ignored) columns.push_back(k);
  }
  return columns;
}

// The cells of column k as the import reads them; empty for a row without one.
std::vector<std::string> columnTexts(const Deck& deck, std::size_t k) {
  std::vector<std::string> texts;
  texts.reserve(deck.rows.size());
  int marks = 0;
  int breaks = 0;
  for (const DeckRow& row : deck.rows)
    texts.push_back(k < row.cells.size() ? deckCellText(deck, row.cells[k], marks, breaks) : "");
  return texts;
}

std::optional<std::size_t> russianByContent(const Deck& deck,
                                            const std::vector<std::size_t>& candidates) {
  std::optional<std::size_t> best;
  std::size_t bestCount = 0;
  for (std::size_t k : candidates) {
    std::size_t count = 0;
    for (const std::string& text : columnTexts(deck, k)) count += holdsRussianLetter(text) ? 1 : 0;
    if (count > bestCount) {
      best = k;
      bestCount = count;
    }
  }
  return best;
}

// Of the candidates other than Russian, the one most of whose cells English can hold and that
// do not read as the Russian's pronunciation; the first of them when none can.
void englishByContent(const Deck& deck, const std::vector<std::size_t>& candidates,
                      DeckColumns& columns) {
  std::vector<std::size_t> others;
  for (std::size_t k : candidates) {
    if (k != columns.russian) others.push_back(k);
  }
  if (others.empty()) throw DeckRefused("there is no English column beside the Russian one");
  columns.english = others.front();
  if (others.size() == 1) return;
  const std::vector<std::string> russian = columnTexts(deck, columns.russian);
  std::size_t bestScore = 0;
  for (std::size_t k : others) {
    const std::vector<std::string> texts = columnTexts(deck, k);
    std::size_t held = 0;
    std::size_t sounds = 0;
    for (std::size_t r = 0; r < texts.size(); ++r) {
      if (!fieldHolds(PairField::English, texts[r])) continue;
      ++held;
      if (readsAsPronunciation(texts[r], russian[r])) ++sounds;
    }
    if (held - sounds > bestScore) {
      bestScore = held - sounds;
      columns.english = k;
    }
    if (sounds * 2 > held && held > 0 && !columns.pronunciation) columns.pronunciation = k;
  }
  if (columns.pronunciation == columns.english) columns.pronunciation.reset();
}

}  // namespace

bool readsAsPronunciation(std::string_view latin, std::string_view cyrillic) {
  if (!holdsRussianLetter(cyrillic)) return false;
  const std::string heard = soundKey(latin);
  const std::string spelt = soundKey(latinOf(cyrillic));
  if (heard.empty() || spelt.empty()) return false;
  return editDistance(heard, spelt) <= std::max(heard.size(), spelt.size()) / 4;
}

DeckColumns chooseColumns(const Deck& deck, ColumnRequest request) {
  const std::vector<std::size_t> candidates = pairColumns(deck);
  std::optional<std::size_t> russian;
  if (request.russian > 0) {
    russian = static_cast<std::size_t>(request.russian - 1);
  } else {
    russian = columnOfRole(deck, ColumnRole::Russian);
    if (request.english > 0 && russian == static_cast<std::size_t>(request.english - 1))
      russian.reset();
    if (!russian) {
      std::vector<std::size_t> others = candidates;
      if (request.english > 0) std::erase(others, static_cast<std::size_t>(request.english - 1));
      russian = russianByContent(deck, others);
    }
  }
  if (!russian) {
    std::string languages;
    for (const std::string& language : deck.languages) {
      if (!language.empty()) languages += (languages.empty() ? "" : ", ") + language;
    }
    // A file that names its languages says which it holds; a hint to a column would not help.
    throw DeckRefused(languages.empty()
                          ? "no column holds Russian letters (name it with --russian-column)"
                          : "no column holds Russian letters; its languages are " + languages);
  }
  DeckColumns columns;
  columns.russian = *russian;
  if (request.english > 0) {
    columns.english = static_cast<std::size_t>(request.english - 1);
  } else if (const auto named = columnOfRole(deck, ColumnRole::English);
             named && *named != columns.russian && request.russian == 0) {
    columns.english = *named;
  } else {
    englishByContent(deck, candidates, columns);
  }
  if (columns.english == columns.russian)
    throw DeckRefused("there is no English column beside the Russian one");
  return columns;
}

std::string columnsText(const Deck& deck, const DeckColumns& columns) {
  // Columns count from 1, as the options name them; a KVTML translation's id from 0.
  const auto column = [&](std::size_t k) {
    return "column " + std::to_string(k + 1) +
           (deck.translationIds ? " (translation " + std::to_string(k) + ")" : "");
  };
  std::string text =
      "English from " + column(columns.english) + ", Russian from " + column(columns.russian);
  if (columns.pronunciation) {
    text += " (" + column(*columns.pronunciation) + " reads as the Russian's pronunciation)";
  }
  return text + ".";
}

}  // namespace quillow
