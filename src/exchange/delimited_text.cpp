// Reading and writing separated text, and the headers of tab- and comma-separated decks.
#include "exchange/delimited_text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "console/utf8_codec.h"

namespace quillow {

namespace {

// Turns separated text into decks of rows with column roles, and turns pairs back into such text.
// Both deck readers settle the separator first and hand the remaining text to readDelimitedRows,
// which records the line each row starts on and which cells were quoted. They then take title rows
// and after them a header row off the front; the order matters, as the header test looks at the
// front row alone. The writers put a field in quotes where the bare text would be read
// differently.
std::string lowered(std::string_view text) {
  std::string lower(text);
  // The cast keeps tolower defined: a byte above 0x7F may be a negative char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Rows are cut at '\n', so a CR LF line still carries its CR here. One CR at most is taken off.
std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A row of blanks alone, none of them in quotes.
bool isBlankRow(const DeckRow& row) {
  // A quoted empty cell was written on purpose, so its row is kept. The flags may be fewer than
  // the cells, or none at all; a missing flag means not quoted.
  if (std::find(row.quoted.begin(), row.quoted.end(), true) != row.quoted.end()) return false;
  return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) {
    return cell.find_first_not_of(" \t\r") == std::string::npos;
  });
}

// Words that title a column without naming a language, and whether such a column is no side
// of a pair (tags, notes, a pronunciation).
struct ColumnTitle {
  std::string_view name;
  bool ignored;
};
// The names must stay in lower case, as titleNamed compares them with the lowered cell.
constexpr ColumnTitle kColumnTitles[] = {
    {"front", false},        {"back", false},    {"question", false},     {"answer", false},
    {"word", false},         {"words", false},   {"translation", false},  {"term", false},
    {"definition", false},   {"meaning", false}, {"foreign word", false}, {"tags", true},
    {"tag", true},           {"notes", true},    {"note", true},          {"comment", true},
    {"comments", true},      {"example", true},  {"examples", true},      {"pronunciation", true},
    {"transcription", true}, {"notetype", true}, {"deck", true},          {"guid", true}};

// The whole cell must match: "Front" is found, "Front side" is not. The pointer leads into the
// constant table, so it stays valid.
const ColumnTitle* titleNamed(const std::string& cell) {
  const std::string lower = lowered(cell);
  for (const ColumnTitle& title : kColumnTitles) {
    if (title.name == lower) return &title;
  }
  return nullptr;
}

// Whether the text has a letter of the Cyrillic block, U+0400-U+04FF.
bool holdsCyrillic(std::string_view text) {
  // The loop has no step of its own: nextCodePoint moves `at` on.
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = nextCodePoint(text, at);
    if (c >= 0x0400 && c <= 0x04FF) return true;
  }
  return false;
}

// The role a header cell gives its column.
ColumnRole headerRole(const std::string& cell) {
  const ColumnRole role = columnRoleOfName(cell);
  if (role != ColumnRole::Unknown) return role;
  const ColumnTitle* title = titleNamed(cell);
  // A title such as "front" stays Unknown: it marks a header but does not tell which language the
  // column holds.
  return title != nullptr && title->ignored ? ColumnRole::Ignored : ColumnRole::Unknown;
}

// Drops the rows at the start that give the file's title or author ("Title:<TAB>Animals", as
// a quiz program's window saves its lists), each with a note.
void takeTitleRows(Deck& deck) {
  while (!deck.rows.empty()) {
    const DeckRow& row = deck.rows.front();
    // A row without cells counts as an empty first cell, which ends the loop.
    const std::string first = lowered(row.cells.empty() ? "" : row.cells.front());
    if (first != "title:" && first != "author:") return;
    std::string text;
    for (const std::string& cell : row.cells) {
      if (!cell.empty()) text += (text.empty() ? "" : " ") + cell;
    }
    deck.notes.push_back("line " + std::to_string(row.line) + " (" + text + ") names the file's " +
                         first.substr(0, first.size() - 1) + "; it is not a pair");
    // This comes last because `row` refers to the element being erased.
    deck.rows.erase(deck.rows.begin());
  }
}

// Takes a first row that titles the columns as the header, with a note that it is no pair.
void takeHeaderRow(Deck& deck) {
  if (deck.rows.empty() || !isHeaderRow(deck.rows.front().cells)) return;
  std::string names;
  for (const std::string& cell : deck.rows.front().cells) {
    // An empty cell gets a role too, or the roles of the cells after it would shift by one.
    deck.roles.push_back(headerRole(cell));
    if (!cell.empty()) names += (names.empty() ? "" : ", ") + cell;
  }
  deck.notes.push_back("line " + std::to_string(deck.rows.front().line) + " (" + names +
                       ") names the columns; it is not a pair");
  deck.rows.erase(deck.rows.begin());
}

std::string lineRefusal(const char* what, std::size_t line) {
  return std::string(what) + " on line " + std::to_string(line);
}

// Gives the separator for a word or for a single character standing for itself, and '\0' for
// anything else. A quote and a line feed are turned down because the row reader gives them
// meanings of their own.
char separatorNamed(std::string_view name) {
  const std::string lower = lowered(name);
  if (lower == "tab") return '\t';
  if (lower == "comma") return ',';
  if (lower == "semicolon") return ';';
  if (lower == "space") return ' ';
  if (lower == "pipe") return '|';
  if (lower == "colon") return ':';
  if (name.size() == 1 && name[0] != '"' && name[0] != '\n') return name[0];
  return '\0';
}

// Gives one part more than there are separators: "a,,b" makes "a", "" and "b", and an empty text
// makes one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.emplace_back(
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// The separators of the first row that are outside quotes.
std::size_t countOutsideQuotes(std::string_view line, char separator) {
  // A doubled quote flips the state twice and so leaves it as it was. In a;"b;c" only the first
  // semicolon counts.
  std::size_t count = 0;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) ++count;
  }
  return count;
}

}  // namespace

bool isHeaderRow(const std::vector<std::string>& cells) {
  // Stays false when every cell is empty, so that such a row is no header.
  bool titled = false;
  bool english = false;
  bool russian = false;
  bool cyrillic = false;
  for (const std::string& cell : cells) {
    if (cell.empty()) continue;
    const ColumnRole role = columnRoleOfName(cell);
    // A single cell that is neither a language nor a known title settles it: the row holds data.
    if (role == ColumnRole::Unknown && titleNamed(cell) == nullptr) return false;
    titled = true;
    english = english || role == ColumnRole::English;
    russian = russian || role == ColumnRole::Russian;
    cyrillic = cyrillic || holdsCyrillic(cell);
  }
  // Without Cyrillic the row cannot be a pair; with it, only naming both languages makes it
  // a header: "English<TAB>английский" is a pair.
  return titled && (!cyrillic || (english && russian));
}

// Locale codes match by their prefix, so "en_US" and "EN-gb" are both English. The Cyrillic names
// are compared unlowered, in two spellings each, because lowered works on single bytes and cannot
// fold letters that take two in UTF-8.
ColumnRole columnRoleOfName(const std::string& name) {
  const std::string lower = lowered(name);
  if (lower == "english" || lower == "en" || lower.rfind("en_", 0) == 0 ||
      lower.rfind("en-", 0) == 0 || name == "Английский" || name == "английский") {
    return ColumnRole::English;
  }
  if (lower == "russian" || lower == "ru" || lower.rfind("ru_", 0) == 0 ||
      lower.rfind("ru-", 0) == 0 || name == "Русский" || name == "русский") {
    return ColumnRole::Russian;
  }
  return ColumnRole::Unknown;
}

namespace {

// The quoted field at `at` (on its opening quote) read whole on its line: its text, and where
// it ends, when it is well-formed (inner quotes doubled, the closing quote followed by the
// separator or the line's end); nothing otherwise.
std::optional<std::pair<std::string, std::size_t>> wholeQuotedField(std::string_view text,
                                                                    std::size_t at,
                                                                    char separator) {
  // With no line feed left, find gives npos and the minimum is the text's end.
  const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
  std::string cell;
  for (std::size_t from = at + 1;;) {
    const std::size_t quote = text.find('"', from);
    // npos is larger than any line end, so this one test covers both no quote at all and a quote
    // on a later line.
    if (quote >= lineEnd) return std::nullopt;
    cell.append(text.substr(from, quote - from));
    // A doubled quote stands for one and the field goes on: "a""b" is read as a"b.
    if (quote + 1 < lineEnd && text[quote + 1] == '"') {
      cell += '"';
      from = quote + 2;
      continue;
    }
    std::size_t end = quote + 1;
    // A CR counts as part of the line end only when it stands right before it; elsewhere it is
    // text after the closing quote, and the field is not well-formed.
    if (end < lineEnd && text[end] == '\r' && end + 1 == lineEnd) ++end;
    if (end < lineEnd && text[end] != separator) return std::nullopt;
    // `end` is on the separator, the line feed or the text's end, where the caller expects every
    // kind of cell to stop.
    return std::pair{std::move(cell), end};
  }
}

}  // namespace

std::vector<DeckRow> readDelimitedRows(std::string_view text, char separator, std::size_t firstLine,
                                       Quoting quoting) {
  std::vector<DeckRow> rows;
  std::size_t line = firstLine;
  std::size_t at = 0;
  while (at < text.size()) {
    DeckRow row;
    // Taken before the cells are read, since a quoted cell may run over several lines and move
    // `line` on.
    row.line = line;
    bool rowEnded = false;
    while (!rowEnded) {
      std::string cell;
      bool quoted = false;
      std::optional<std::pair<std::string, std::size_t>> whole;
      if (quoting == Quoting::WholeFieldOnly && at < text.size() && text[at] == '"')
        whole = wholeQuotedField(text, at, separator);
      if (whole) {
        cell = std::move(whole->first);
        at = whole->second;
        quoted = true;
      } else if (quoting == Quoting::Rfc4180 && at < text.size() && text[at] == '"') {
        quoted = true;
        // Kept so that the refusal names the line where the quote opened, not the last line of the
        // file.
        const std::size_t openedOn = line;
        ++at;
        for (;;) {
          const std::size_t quote = text.find('"', at);
          if (quote == std::string_view::npos)
            throw DeckRefused(lineRefusal("a quoted field never closes", openedOn));
          const std::string_view part = text.substr(at, quote - at);
          // Line feeds inside the quotes are counted here; the one that ends the row is counted
          // below.
          line += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
          cell.append(part);
          at = quote + 1;
          if (at < text.size() && text[at] == '"') {
            cell += '"';
            ++at;
            continue;
          }
          break;
        }
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] != separator && text[at] != '\n') {
          throw DeckRefused(lineRefusal("text follows a quoted field's closing quote", line));
        }
      } else {
        // A quote further inside an unquoted cell is plain text and does not hide a separator.
        std::size_t end = at;
        while (end < text.size() && text[end] != separator && text[end] != '\n') ++end;
        cell.assign(withoutLineEnd(text.substr(at, end - at)));
        at = end;
      }
      row.cells.push_back(std::move(cell));
      if (quoted) {
        // The flags grow only when a quoted cell turns up: if the third cell is the first in
        // quotes, they become false, false, true.
        row.quoted.resize(row.cells.size());
        row.quoted.back() = true;
      }
      // Each way of reading a cell leaves `at` on a separator, on a line feed or at the text's
      // end.
      if (at >= text.size()) {
        rowEnded = true;
      } else if (text[at] == '\n') {
        ++at;
        ++line;
        rowEnded = true;
      } else {
        ++at;  // the separator
        // A separator as the very last byte still opens an empty cell, which the loop would not
        // come round to read: "a," gives two cells.
        if (at >= text.size()) row.cells.emplace_back();
        rowEnded = at >= text.size();
      }
    }
    // A skipped row has already been counted in `line`, so later rows keep their true numbers.
    if (!isBlankRow(row)) rows.push_back(std::move(row));
  }
  return rows;
}

Deck readTsvDeck(std::string_view text) {
  Deck deck;
  char separator = '\t';
  std::size_t line = 1;
  bool flashCardHeader = false;
  std::vector<std::string> columnNames;
  std::vector<std::size_t> ignoredColumns;
  while (!text.empty() && text.front() == '#') {
    const std::size_t end = text.find('\n');
    // The length is end - 1 because the copy starts after the '#': in "#html:true" the line feed
    // is at 10, and nine characters are taken.
    const std::string_view header = withoutLineEnd(
        text.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::size_t colon = header.find(':');
    // Any "#" line sets this, even one without a colon, and so turns on RFC 4180 quoting for the
    // rows.
    flashCardHeader = true;
    if (colon != std::string_view::npos) {
      const std::string key = lowered(header.substr(0, colon));
      const std::string_view value = header.substr(colon + 1);
      if (key == "separator") {
        separator = separatorNamed(value);
        if (separator == '\0') throw DeckRefused(lineRefusal("an unknown #separator", line));
      } else if (key == "html") {
        deck.html = lowered(value) == "true";
        // Tells a stated "false" from a file that says nothing about HTML.
        deck.htmlStated = true;
      } else if (key == "columns") {
        // Split by the separator known so far; a #separator line further down does not change
        // these names.
        columnNames = split(value, separator);
      } else if (key.size() > 7 && key.compare(key.size() - 7, 7, " column") == 0) {
        // Fewer than four digits keeps stoul from overflowing and the roles below at no more than
        // 999.
        const std::string number(value);
        if (!number.empty() && number.size() < 4 &&
            std::all_of(number.begin(), number.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
          const std::size_t column = std::stoul(number);
          // The file counts columns from 1: "#tags column:3" ignores index 2. A zero names no
          // column.
          if (column >= 1) ignoredColumns.push_back(column - 1);
        }
      }
    }
    ++line;
  }
  for (const std::string& name : columnNames) {
    const ColumnRole role = columnRoleOfName(name);
    const std::string lower = lowered(name);
    const bool extra = lower == "tags" || lower == "notetype" || lower == "deck" || lower == "guid";
    deck.roles.push_back(extra ? ColumnRole::Ignored : role);
  }
  // Done after the names, so that a column given by number is ignored whatever its name says.
  // Columns skipped over by the resize become Unknown.
  for (std::size_t column : ignoredColumns) {
    if (deck.roles.size() <= column) deck.roles.resize(column + 1, ColumnRole::Unknown);
    deck.roles[column] = ColumnRole::Ignored;
  }
  // Writers that add no header never quote; one stray quote must not take the whole file.
  deck.rows = readDelimitedRows(text, separator, line,
                                flashCardHeader ? Quoting::Rfc4180 : Quoting::WholeFieldOnly);
  // Later comment lines are not rows.
  std::erase_if(deck.rows, [](const DeckRow& row) {
    return !row.cells.empty() && !row.cells[0].empty() && row.cells[0][0] == '#';
  });
  takeTitleRows(deck);
  // A #columns line has already given the roles, and takeHeaderRow would append a second set.
  if (columnNames.empty()) takeHeaderRow(deck);
  return deck;
}

Deck readCsvDeck(std::string_view text) {
  std::size_t line = 1;
  char separator = ',';
  const std::size_t firstEnd = text.find('\n');
  const std::string_view first = withoutLineEnd(text.substr(0, firstEnd));
  // Exactly five bytes: "sep=" and a separator of one byte.
  if (first.size() == 5 && lowered(first.substr(0, 4)) == "sep=") {
    separator = first[4];
    if (separator == '"') throw DeckRefused("a quote cannot separate the fields (line 1)");
    text.remove_prefix(firstEnd == std::string_view::npos ? text.size() : firstEnd + 1);
    // The rows start on the file's second line, and their numbers must say so.
    line = 2;
  } else if (countOutsideQuotes(first, ';') > countOutsideQuotes(first, ',')) {
    // Needs strictly more semicolons than commas; a tie, or neither, leaves the comma.
    separator = ';';
  }
  Deck deck;
  deck.rows = readDelimitedRows(text, separator, line);
  takeTitleRows(deck);
  takeHeaderRow(deck);
  return deck;
}

namespace {

bool blankAtAnEnd(std::string_view field) {
  return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

// Doubles each inner quote: say "hi" becomes "say ""hi""".
std::string inQuotes(std::string_view field) {
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// A tab-separated field: in quotes where blanks stand at its ends or it starts with a quote,
// so that a reader keeps them; as it is otherwise.
std::string tsvField(std::string_view field) {
  if (blankAtAnEnd(field) || field.starts_with('"')) return inQuotes(field);
  // A quote further inside needs no care, since the reader takes it as text.
  return std::string(field);
}

}  // namespace

std::string csvField(std::string_view field) {
  // Semicolons are quoted too, so that those in the first row are not counted when readCsvDeck
  // chooses the separator.
  if (field.find_first_of(",;\"\r\n") == std::string_view::npos && !blankAtAnEnd(field))
    return std::string(field);
  return inQuotes(field);
}

std::string tsvDeckText(const std::vector<UnicodePair>& pairs, DeckHeader header) {
  // The #separator line comes before #columns, since readTsvDeck splits the names by the separator
  // it knows by then.
  std::string text = header == DeckHeader::Written
                         ? "#separator:tab\n#html:false\n#columns:English\tRussian\n"
                         : "";
  for (const UnicodePair& pair : pairs)
    text += tsvField(pair.english) + '\t' + tsvField(pair.russian) + '\n';
  return text;
}

std::string csvDeckText(const std::vector<UnicodePair>& pairs, DeckHeader header) {
  // isHeaderRow knows this row by its two language names, so readCsvDeck does not take it for a
  // pair.
  std::string text = header == DeckHeader::Written ? "English,Russian\r\n" : "";
  for (const UnicodePair& pair : pairs)
    text += csvField(pair.english) + ',' + csvField(pair.russian) + "\r\n";
  return text;
}

}  // namespace quillow
