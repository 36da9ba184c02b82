// Choosing the columns of a deck, cleaning its cells and checking every row.
#include "exchange/deck_pairs.h"

#include <algorithm>
#include <cctype>

#include "exchange/column_choice.h"
#include "exchange/cyrillic_text.h"
#include "exchange/deck_encoding.h"
#include "exchange/delimited_text.h"
#include "exchange/kvtml_file.h"
#include "exchange/unicode_text.h"

namespace quillow {

namespace {

// Carries an exchanged file from its bytes to checked word pairs, and picks the writer for the way
// back. The format is told by the file's name or sniffed from its first line; readDeckPairs then
// decodes the bytes, parses them into a Deck, settles whether cells are HTML, has the columns
// chosen and checks row by row. A bad row becomes a counted refusal and the rest go on, while a
// file that cannot be taken at all ends in DeckRefused. The Deck is the shared state: its html
// flag steers how deckCellText reads a cell.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string extensionOf(const std::string& name) {
  const auto slash = name.rfind('/');
  const auto dot = name.rfind('.');
  // A dot before the last slash belongs to a folder: lists.d/words has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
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
  // For #x434 the digits are 434, and 4 * 256 + 3 * 16 + 4 = 1076, the same letter д as #1076.
  const std::string_view digits = name.substr(hex ? 2 : 1);
  // Six digits give at most 0xFFFFFF, so the value cannot overflow before the range test below.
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
  // Zero, surrogates and values past the last code point are turned down; textOfHtml then leaves
  // the entity as it was written.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  if (value == kNoBreakSpace) return " ";
  return utf8Of(value);
}

// A tag (what stands between < and >) of an element that breaks the line or makes a block:
// <br>, <br/>, <div>, </p>, <li> ...; the text on either side of it is two words, not one.
bool isBreakingTag(std::string_view tag) {
  if (tag.starts_with("/")) tag.remove_prefix(1);
  // The name ends at the first character that is no letter or digit, so a closing slash or
  // attributes do not matter: "br/" gives br, and "div class=x" gives div.
  std::size_t end = 0;
  while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
  std::string name(tag.substr(0, end));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::string_view kBreaking[] = {
      "br",     "div",    "p",       "li",     "ul",         "ol",  "dl",      "dt",
      "dd",     "tr",     "td",      "th",     "table",      "h1",  "h2",      "h3",
      "h4",     "h5",     "h6",      "hr",     "blockquote", "pre", "section", "article",
      "header", "footer", "address", "figure", "figcaption", "nav", "aside",   "main"};
  return std::find(std::begin(kBreaking), std::end(kBreaking), name) != std::end(kBreaking);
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
  // The XML test comes first and skips leading blanks; the tests after it look at the very start
  // of the bytes.
  if (start != std::string_view::npos && bytes.substr(start).starts_with("<"))
    return DeckFormat::Kvtml;
  // A leading # settles it before the separators are looked at, so commas in that line do not make
  // the file CSV.
  if (bytes.starts_with("#")) return DeckFormat::Tsv;
  const std::string_view first = bytes.substr(0, bytes.find('\n'));
  if (first.find('\t') == std::string_view::npos &&
      first.find_first_of(",;") != std::string_view::npos) {
    return DeckFormat::Csv;
  }
  return DeckFormat::Tsv;
}

DeckFormat sniffedCsvFormat(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string_view first = bytes.substr(0, bytes.find('\n'));
  // Seven bytes are enough for the longest prefix tested below, "author:".
  std::string lower(first.substr(0, 7));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.starts_with("sep=")) return DeckFormat::Csv;  // its separator line says the rest
  for (const std::string_view title : {"title:", "author:"}) {
    // The separator stands right after a title line's colon.
    if (lower.starts_with(title))
      return first.substr(title.size()).starts_with('\t') ? DeckFormat::Tsv : DeckFormat::Csv;
  }
  return first.find('\t') != std::string_view::npos ? DeckFormat::Tsv : DeckFormat::Csv;
}

// Walks the cell once from left to right, with `append` as the only place that adds text. A break
// is merely remembered until more text comes, so "a<br><br>b" gives "a b" and counts one break,
// while "<div>a</div>" gives "a" and counts none.
std::string textOfHtml(std::string_view html, int& breaksAsBlanks) {
  std::string text;
  text.reserve(html.size());
  bool breakPending = false;  // a break or block element since the last text
  auto append = [&](std::string_view part) {
    // Nothing is added at the start of the text or where a blank already parts the words, and such
    // a break is not counted: "a<br> b" is "a b" with a count of 0.
    if (breakPending && !text.empty() && text.back() != ' ' && part != " ") {
      text += ' ';
      ++breaksAsBlanks;
    }
    breakPending = false;
    text.append(part);
  };
  for (std::size_t at = 0; at < html.size();) {
    const char c = html[at];
    if (c == '<') {
      const std::size_t close = html.find('>', at);
      if (close == std::string_view::npos) {
        // A < that is never closed is no tag: the rest of the cell is kept as it stands, its
        // entities undecoded.
        append(html.substr(at));
        break;
      }
      breakPending = breakPending || isBreakingTag(html.substr(at + 1, close - at - 1));
      at = close + 1;
      continue;
    }
    if (c == '&') {
      const std::size_t semicolon = html.find(';', at);
      // The limit keeps a plain ampersand from pairing with a distant semicolon. The longest
      // numeric form, &#x10FFFF;, has its semicolon 9 bytes on and so fits.
      if (semicolon != std::string_view::npos && semicolon - at <= 10) {
        if (const auto decoded = entityText(html.substr(at + 1, semicolon - at - 1))) {
          append(*decoded);
          at = semicolon + 1;
          continue;
        }
      }
    }
    if (html.substr(at).starts_with("\xC2\xA0")) {  // a no-break space as it is
      append(" ");
      at += 2;
      continue;
    }
    // Going byte by byte keeps longer UTF-8 characters whole, because no byte of theirs equals <
    // or & and a blank is only put in after a tag.
    append(html.substr(at, 1));
    ++at;
  }
  return text;
}

std::string textOfHtml(std::string_view html) {
  int breaks = 0;
  return textOfHtml(html, breaks);
}

// The title goes into KVTML alone, and `header` matters only to the two delimited formats.
std::string deckText(DeckFormat format, const std::string& title,
                     const std::vector<UnicodePair>& pairs, DeckHeader header) {
  return format == DeckFormat::Kvtml ? kvtmlDocument(title, pairs)
         : format == DeckFormat::Csv ? csvDeckText(pairs, header)
                                     : tsvDeckText(pairs, header);
}

// HTML is undone first, so normalisedText works on the characters that entities stood for. For a
// plain deck `breaks` is left untouched.
std::string deckCellText(const Deck& deck, const std::string& raw, int& marks, int& breaks) {
  return normalisedText(deck.html ? textOfHtml(raw, breaks) : raw, marks);
}

namespace {

// Whether a cell holds a <br> element (<br>, <br/>, <br /> in any letter case).
bool holdsBreaks(const Deck& deck) {
  for (const DeckRow& row : deck.rows) {
    for (const std::string& cell : row.cells) {
      for (std::size_t at = cell.find('<'); at != std::string::npos; at = cell.find('<', at + 1)) {
        // The size test keeps at + 2 inside the cell; | 0x20 folds a capital ASCII letter to its
        // small one.
        if (at + 3 > cell.size() || (cell[at + 1] | 0x20) != 'b' || (cell[at + 2] | 0x20) != 'r')
          continue;
        const std::size_t end = cell.find('>', at);
        if (end == std::string::npos) continue;
        const std::string_view rest = std::string_view(cell).substr(at + 3, end - at - 3);
        // Only blanks and slashes may follow the name, so <brown> does not count, nor does a <br>
        // with attributes.
        if (rest.find_first_not_of(" /") == std::string_view::npos) return true;
      }
    }
  }
  return false;
}

}  // namespace

DeckPairs readDeckPairs(std::string_view bytes, DeckFormat format, ColumnRequest request,
                        bool html) {
  const std::string text = deckTextOf(bytes);
  // From here `bytes` looks into `text`, which must therefore live, unchanged, as long as the view
  // is used.
  bytes = text;
  Deck deck = format == DeckFormat::Kvtml ? readKvtmlDeck(bytes)
              : format == DeckFormat::Csv ? readCsvDeck(bytes)
                                          : readTsvDeck(bytes);
  const bool delimited = format != DeckFormat::Kvtml;
  bool recognised = false;
  // The caller's `html` wins even over a header that says the cells are plain; the guess from <br>
  // is made only when the header says nothing. KVTML cells take neither path.
  if (delimited && html && !deck.html) {
    deck.html = true;
  } else if (delimited && !deck.html && !deck.htmlStated && holdsBreaks(deck)) {
    deck.html = true;
    recognised = true;
  }
  // The flag for HTML has to be settled before this call, since the deck is handed over as it
  // stands and its cells are read through that flag.
  const DeckColumns columns = chooseColumns(deck, request);
  DeckPairs result;
  result.notes = deck.notes;
  if (recognised)
    result.notes.push_back(
        "its fields hold <br> breaks and no header line says they are not HTML: "
        "read as HTML");
  result.columnsTaken = columnsText(deck, columns);
  for (const DeckRow& row : deck.rows) {
    PairCheck check;
    int trimmed = 0;
    // With English in column 2 and Russian in column 0, counted from 0, a row of two cells is
    // refused for English. When both are missing, English is the one named.
    if (row.cells.size() <= columns.english || row.cells.size() <= columns.russian) {
      const PairField field =
          row.cells.size() <= columns.english ? PairField::English : PairField::Russian;
      check.refusal = {field, RefusalReason::MissingColumn, ""};
    } else {
      // A field's blanks are its own where the file says where it ends: this program's own
      // export, or a quoted cell of plain text; other blanks at the ends are trimmed.
      std::string texts[2];
      const std::size_t column[2] = {columns.english, columns.russian};
      for (int side = 0; side < 2; ++side) {
        // Marks and breaks are counted as the cells are read, so a row refused later still adds to
        // them; `trimmed` is held back until the row is accepted.
        texts[side] = deckCellText(deck, row.cells[column[side]], result.stressMarksDropped,
                                   result.breaksAsBlanks);
        // `quoted` may be shorter than the cells, so the index is tested first; a column beyond
        // its end counts as unquoted.
        const bool quoted = column[side] < row.quoted.size() && row.quoted[column[side]];
        if (deck.ownExport || (quoted && !deck.html)) continue;
        const std::string_view kept = withoutEndBlanks(texts[side]);
        if (kept.size() != texts[side].size()) {
          ++trimmed;
          // `kept` looks into the very string being replaced, so a copy is built before the
          // assignment.
          texts[side] = std::string(kept);
        }
      }
      // Any trimming that was due is done by now, so the check is told to keep the blanks that
      // remain.
      check = checkPair(texts[0], texts[1], BlankEnds::Keep);
    }
    if (check.accepted) {
      result.pairs.push_back(std::move(check.pair));
      result.blankEndsTrimmed += trimmed;
    } else {
      result.refusals.push_back({row.line, deck.rowWord, check.refusal});
      // The reason's number is the index, so kRefusalReasonCount has to cover every reason a check
      // can give.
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
