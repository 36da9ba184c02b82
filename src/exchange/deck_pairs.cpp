// Choosing the columns of a deck, cleaning its cells and checking every row.
#include "exchange/deck_pairs.h"

#include <algorithm>
#include <cctype>

#include "exchange/cyrillic_text.h"
#include "exchange/delimited_text.h"
#include "exchange/kvtml_file.h"
#include "exchange/unicode_text.h"

namespace quillow {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string extensionOf(const std::string& name) {
  const auto slash = name.rfind('/');
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool holdsRussianLetter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (isRussianLetter(nextCodePoint(text, at))) return true;
  }
  return false;
}

struct Columns {
  std::size_t english = 0;
  std::size_t russian = 0;
};

ColumnRole roleOf(const Deck& deck, std::size_t column) {
  return column < deck.roles.size() ? deck.roles[column] : ColumnRole::Unknown;
}

std::size_t widestRow(const Deck& deck) {
  std::size_t widest = 0;
  for (const DeckRow& row : deck.rows) widest = std::max(widest, row.cells.size());
  return std::max(widest, deck.roles.size());
}

// The columns that may hold a pair, in order: every column the header does not ignore.
std::vector<std::size_t> pairColumns(const Deck& deck) {
  std::vector<std::size_t> columns;
  for (std::size_t k = 0; k < widestRow(deck); ++k) {
    if (roleOf(deck, k) != ColumnRole::Ignored) columns.push_back(k);
  }
  return columns;
}

std::optional<std::size_t> columnOfRole(const Deck& deck, ColumnRole role) {
  for (std::size_t k = 0; k < deck.roles.size(); ++k) {
    if (deck.roles[k] == role) return k;
  }
  return std::nullopt;
}

// Of the first two pair columns, the one more of whose cells hold Russian letters.
std::optional<std::size_t> russianByContent(const Deck& deck,
                                            const std::vector<std::size_t>& candidates) {
  std::optional<std::size_t> best;
  std::size_t bestCount = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(2, candidates.size()); ++i) {
    std::size_t count = 0;
    for (const DeckRow& row : deck.rows) {
      const std::size_t k = candidates[i];
      if (k < row.cells.size() && holdsRussianLetter(row.cells[k])) ++count;
    }
    if (count > bestCount) {
      best = candidates[i];
      bestCount = count;
    }
  }
  return best;
}

Columns chooseColumns(const Deck& deck, int russianColumn) {
  const std::vector<std::size_t> candidates = pairColumns(deck);
  std::optional<std::size_t> russian;
  if (russianColumn > 0) {
    russian = static_cast<std::size_t>(russianColumn - 1);
  } else {
    russian = columnOfRole(deck, ColumnRole::Russian);
    if (!russian) russian = russianByContent(deck, candidates);
  }
  if (!russian)
    throw DeckRefused("no column holds Russian letters (name it with --russian-column)");
  std::optional<std::size_t> english;
  if (russianColumn == 0) english = columnOfRole(deck, ColumnRole::English);
  for (std::size_t k : candidates) {
    if (!english && k != *russian) english = k;
  }
  if (!english || *english == *russian)
    throw DeckRefused("there is no English column beside the Russian one");
  return {*english, *russian};
}

std::string cellText(const Deck& deck, const DeckRow& row, std::size_t column, int& marks) {
  const std::string& raw = row.cells[column];
  return normalisedText(deck.html ? textOfHtml(raw) : raw, marks);
}

// An entity's text (&amp; &lt; &#1076; &#x434; ...), or nothing for one that is not known.
std::optional<std::string> entityText(std::string_view name) {
  if (name == "amp") return "&";
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "quot") return "\"";
  if (name == "apos") return "'";
  if (name == "nbsp") return " ";
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  char32_t value = 0;
  for (char c : digits) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(c) - 'a' + 10
                          : -1;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  if (value == kNoBreakSpace) return " ";
  return utf8Of(value);
}

}  // namespace

bool isTextFileName(const std::string& name) { return extensionOf(name) == "txt"; }

std::optional<DeckFormat> formatOfName(const std::string& name) {
  const std::string extension = extensionOf(name);
  if (extension == "tsv" || extension == "txt") return DeckFormat::Tsv;
  if (extension == "csv") return DeckFormat::Csv;
  if (extension == "kvtml" || extension == "xml") return DeckFormat::Kvtml;
  return std::nullopt;
}

DeckFormat sniffedTextFormat(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && bytes.substr(start).starts_with("<"))
    return DeckFormat::Kvtml;
  if (bytes.starts_with("#")) return DeckFormat::Tsv;
  const std::string_view first = bytes.substr(0, bytes.find('\n'));
  if (first.find('\t') == std::string_view::npos &&
      first.find_first_of(",;") != std::string_view::npos) {
    return DeckFormat::Csv;
  }
  return DeckFormat::Tsv;
}

std::string textOfHtml(std::string_view html) {
  std::string text;
  text.reserve(html.size());
  for (std::size_t at = 0; at < html.size();) {
    const char c = html[at];
    if (c == '<') {
      const std::size_t close = html.find('>', at);
      if (close == std::string_view::npos) {
        text.append(html.substr(at));
        break;
      }
      at = close + 1;
      continue;
    }
    if (c == '&') {
      const std::size_t semicolon = html.find(';', at);
      if (semicolon != std::string_view::npos && semicolon - at <= 10) {
        if (const auto decoded = entityText(html.substr(at + 1, semicolon - at - 1))) {
          text += *decoded;
          at = semicolon + 1;
          continue;
        }
      }
    }
    if (html.substr(at).starts_with("\xC2\xA0")) {  // a no-break space as it is
      text += ' ';
      at += 2;
      continue;
    }
    text += c;
    ++at;
  }
  return text;
}

std::string deckText(DeckFormat format, const std::string& title,
                     const std::vector<UnicodePair>& pairs) {
  return format == DeckFormat::Kvtml ? kvtmlDocument(title, pairs)
         : format == DeckFormat::Csv ? csvDeckText(pairs)
                                     : tsvDeckText(pairs);
}

DeckPairs readDeckPairs(std::string_view bytes, DeckFormat format, int russianColumn) {
  if (const std::size_t line = firstInvalidUtf8Line(bytes)) {
    throw DeckRefused("not valid UTF-8 (line " + std::to_string(line) + ")");
  }
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const Deck deck = format == DeckFormat::Kvtml ? readKvtmlDeck(bytes)
                    : format == DeckFormat::Csv ? readCsvDeck(bytes)
                                                : readTsvDeck(bytes);
  const Columns columns = chooseColumns(deck, russianColumn);
  DeckPairs result;
  for (const DeckRow& row : deck.rows) {
    PairCheck check;
    if (row.cells.size() <= columns.english || row.cells.size() <= columns.russian) {
      const PairField field =
          row.cells.size() <= columns.english ? PairField::English : PairField::Russian;
      check.refusal = {field, RefusalReason::MissingColumn, ""};
    } else {
      const std::string english = cellText(deck, row, columns.english, result.stressMarksDropped);
      const std::string russian = cellText(deck, row, columns.russian, result.stressMarksDropped);
      check = checkPair(english, russian);
    }
    if (check.accepted) {
      result.pairs.push_back(std::move(check.pair));
    } else {
      result.refusals.push_back({row.line, deck.rowWord, check.refusal});
      ++result.refusedByReason[static_cast<std::size_t>(check.refusal.reason)];
    }
  }
  return result;
}

std::string rowRefusalText(const RowRefusal& row) {
  const char* field = row.refusal.field == PairField::English ? "English" : "Russian";
  return std::string(row.rowWord) + " " + std::to_string(row.line) + ": " + field + " " +
         refusalText(row.refusal);
}

}  // namespace quillow
